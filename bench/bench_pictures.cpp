// The Tree as picture files, each against painting the same diagram into an
// image in the same run, and orvalith-report writing a PNG per reading file
// against the same run writing text.
//   bench-pictures RUNS [ORVALITH-REPORT]
#include "BenchSupport.h"

#include "Reading.h"
#include "ReportPrinting.h"
#include "TreePictureFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace {

// The median of `runs` timed calls, after one cold call left out.
double medianMilliseconds(int runs, const std::function<void()>& work)
{
    work();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = bench::Clock::now();
        work();
        times.push_back(bench::millisecondsBetween(start, bench::Clock::now()));
    }
    return bench::median(times);
}

// A reading file's bytes: each character 85 on, each line ending CR LF.
QByteArray readingFileBytes(const QByteArray& name, int day, const char* month, int year)
{
    QByteArray bytes;
    for (const QByteArray& line : { name, QByteArray::number(day), QByteArray(month), QByteArray::number(year) }) {
        for (const char c : line)
            bytes.append(char(static_cast<unsigned char>(c) + 85));
        bytes.append("\r\n");
    }
    return bytes;
}

double reportRunMilliseconds(const QString& program, const QStringList& arguments)
{
    QProcess process;
    const auto start = bench::Clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "bench-pictures: %s failed\n", qPrintable(program));
        std::exit(1);
    }
    return bench::millisecondsBetween(start, bench::Clock::now());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::optional<Reading> reading = ComputeReading(BirthDetails { "ANNA MARIA", 5, "March", 1980 });
    const TreeAppearance shown = readingPicture(reading->highlight);

    const double paint2 = medianMilliseconds(runs, [&shown] { (void)treeImage(shown, 2); });
    const double png2 = medianMilliseconds(runs, [&shown] { (void)treePng(shown, 2); });
    bench::printFigure(
        "PNG at scale 2 (758 x 994)", png2, "ms", "paint only:", paint2, "none set", bench::Verdict::NoGoal);
    const double paint1 = medianMilliseconds(runs, [&shown] { (void)treeImage(shown, 1); });
    const QString title = readingDocumentTitle(QStringLiteral("ANNA MARIA"));
    const QString description = treePictureDescription(*reading);
    const double svg = medianMilliseconds(runs, [&] { (void)treeSvg(shown, title, description); });
    bench::printFigure("SVG", svg, "ms", "paint at scale 1:", paint1, "none set", bench::Verdict::NoGoal);

    if (argc < 3)
        return 0;
    // 1,000 reading files, every day of every sign's months, into one folder each run.
    QTemporaryDir folder;
    QStringList files;
    static const char* const months[] = { "January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December" };
    for (int index = 0; index < 1000; ++index) {
        const QString path = folder.filePath(QStringLiteral("reading%1.kab").arg(index, 4, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(readingFileBytes("ANNA MARIA", 1 + index % 28, months[index % 12], 1900 + index % 150)) < 0)
            return 1;
        files.append(path);
    }
    const QString program = QString::fromLocal8Bit(argv[2]);
    std::vector<double> text;
    std::vector<double> png;
    const int rounds = std::max(3, runs / 5);
    for (int round = 0; round <= rounds; ++round) {
        for (const char* format : { "text", "png" }) {
            const QString out = folder.filePath(QStringLiteral("%1-%2").arg(QLatin1String(format)).arg(round));
            QDir().mkpath(out);
            const double time = reportRunMilliseconds(program,
                QStringList { QStringLiteral("--format"), QLatin1String(format), QStringLiteral("--output-dir"), out }
                    + files);
            if (round > 0) // the first round warms the disk cache and is left out
                (QLatin1String(format) == QLatin1String("png") ? png : text).push_back(time);
        }
    }
    bench::printFigure("orvalith-report, 1,000 PNGs", bench::median(png), "ms", "1,000 texts:", bench::median(text),
        "none set", bench::Verdict::NoGoal);
    bench::note("%d rounds each, alternating; --output-dir, PNG at the default scale 2", rounds);
    return 0;
}
