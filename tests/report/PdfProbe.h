#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Reads a printed PDF back with poppler's command-line tools, so a test sees
// what reached the paper: its text in reading order and its number of pages.
namespace PdfProbe {

inline bool toolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page text, with page breaks and line breaks as single blanks, and the
// ligatures the font shaper may have set ("ﬁ") as their letters.
inline QString text(const QString& pdfPath)
{
    const QString raw = runTool(QStringLiteral("pdftotext"),
        { QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-") });
    return raw.normalized(QString::NormalizationForm_KC).simplified();
}

// 0 when the file is missing or not a PDF.
inline int pageCount(const QString& pdfPath)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), { pdfPath });
    const QRegularExpressionMatch pages
        = QRegularExpression(QStringLiteral(R"(^Pages:\s+(\d+)\s*$)"), QRegularExpression::MultilineOption).match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The height in points of the first word's box on the first page, which
// follows the size its font was printed in; 0 when there is no word.
inline double firstWordHeight(const QString& pdfPath)
{
    const QString boxes = runTool(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
            pdfPath, QStringLiteral("-") });
    const QRegularExpressionMatch word
        = QRegularExpression(QStringLiteral(R"re(<word [^>]*yMin="([0-9.]+)" [^>]*yMax="([0-9.]+)")re")).match(boxes);
    return word.hasMatch() ? word.captured(2).toDouble() - word.captured(1).toDouble() : 0;
}

} // namespace PdfProbe
