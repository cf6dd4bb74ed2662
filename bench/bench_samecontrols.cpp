#include "PaintWatch.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

// The floor for the start-up figure that a faithful birth-details window can
// reach: the same controls, captions, fonts, colours and geometry, built from
// plain Qt widgets, with nothing behind them: no connections, no checks, no
// settings, no single-instance lock, no window icon. Links Qt Widgets and
// nothing of the program; every value is written out here, so a change to the
// program's window never moves its own floor.
//
//   bench-samecontrols [--size WIDTHxHEIGHT] [--frame | --stay]
//
// Prints "app_ms=<application ready> paint_ms=<first paint> peak_kb=<VmHWM>
// width=<window width> height=<window height>", times since process start,
// and exits; "painted" is decided as bench-floor and the program's start-up
// benchmark decide it. --frame and --stay do what they do for bench-floor.
// The window's size is its layout's: --size is accepted, and ignored, so
// that it can stand in for bench-floor in any command line.

namespace {

// Layouts are in twips, 15 to a pixel at 96 dots per inch.
constexpr int pixels(int twips) { return (twips + 7) / 15; }

QRect twips(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

enum Style : unsigned char { Regular = 0, Bold = 1, Underlined = 2, BoldUnderlined = Bold | Underlined };

// Verdana; where it is missing, the font matcher's closest sans-serif face.
QFont verdana(double points, Style style)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(style & Bold);
    font.setUnderline(style & Underlined);
    return font;
}

const QColor kDarkBlue(0, 0, 64);
const QColor kDarkRed(64, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// All of a control's colours in one palette, set once.
void colour(QWidget& control, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours)
{
    QPalette palette = control.palette();
    for (const auto& [role, value] : colours)
        palette.setColor(role, value);
    control.setPalette(palette);
}

template <class Control> Control* place(Control* control, const QRect& box, const QFont& font)
{
    control->setGeometry(box);
    control->setFont(font);
    return control;
}

QFrame* panel(QWidget* parent, const QRect& box)
{
    auto* frame = place(new QFrame(parent), box, verdana(8.25, Regular));
    frame->setAutoFillBackground(true);
    colour(*frame, { { QPalette::Window, kDarkBlue } });
    return frame;
}

QLabel* label(
    QWidget* parent, const QRect& box, const char* caption, const QFont& font, const QColor& text, bool hand = false)
{
    auto* label = place(new QLabel(QString::fromLatin1(caption), parent), box, font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    colour(*label, { { QPalette::WindowText, text } });
    if (hand)
        label->setCursor(Qt::PointingHandCursor);
    return label;
}

QPushButton* button(QWidget* parent, const QRect& box, const char* caption, const QFont& font)
{
    auto* button = place(new QPushButton(QString::fromLatin1(caption), parent), box, font);
    colour(*button, { { QPalette::ButtonText, kBlack }, { QPalette::Button, kWhite } });
    return button;
}

// QPushButton draws its caption on one line; a caption longer than the button
// is wide goes on a label inside it, wrapped and centred in the button's
// contents, where the button's own caption would be.
QPushButton* wrappingButton(QWidget* parent, const QRect& box, const char* caption, const QFont& font)
{
    QPushButton* outer = button(parent, box, "", font);
    QStyleOptionButton option;
    option.initFrom(outer);
    option.rect = QRect(QPoint(0, 0), box.size());
    auto* inner = new QLabel(QString::fromLatin1(caption), outer);
    inner->setGeometry(outer->style()->subElementRect(QStyle::SE_PushButtonContents, &option, outer));
    inner->setAlignment(Qt::AlignCenter);
    inner->setWordWrap(true);
    inner->setAttribute(Qt::WA_TransparentForMouseEvents);
    colour(*inner, { { QPalette::WindowText, kBlack } });
    return outer;
}

QComboBox* list(QWidget* parent, const QRect& box, const QStringList& entries)
{
    auto* list = place(new QComboBox(parent), box, verdana(8.25, Regular));
    // The box is fixed: no size hint that measures every entry.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    colour(*list,
        { { QPalette::Text, kDarkRed }, { QPalette::ButtonText, kDarkRed }, { QPalette::Base, kWhite },
            { QPalette::Button, kWhite } });
    list->addItems(entries);
    list->setCurrentIndex(0);
    return list;
}

QStringList numbers(int first, int last)
{
    QStringList entries;
    entries.reserve(last - first + 1);
    for (int number = first; number <= last; ++number)
        entries.append(QString::number(number));
    return entries;
}

void addItems(QMenu* menu, std::initializer_list<const char*> captions)
{
    for (const char* caption : captions) {
        if (std::strcmp(caption, "-") == 0)
            menu->addSeparator();
        else
            menu->addAction(QString::fromLatin1(caption));
    }
}

void buildBirthDetailsWindow(QMainWindow& window)
{
    window.setWindowTitle(QStringLiteral("Orvalith v1.75"));
    // A fixed single border: title, system menu and close box only.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(&window);
    client->setFixedSize(pixels(7440), pixels(5820));
    client->setAutoFillBackground(true);
    colour(*client, { { QPalette::Window, kDarkBlue } });
    client->setFont(verdana(8.25, Regular));
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QFont bold = verdana(8.25, Bold);
    const QFont boldUnderlined = verdana(8.25, BoldUnderlined);
    const QFont buttonFont = verdana(9, Bold);
    const QColor beige(244, 230, 196);

    // Top to bottom; later controls lie above earlier ones.
    QFrame* frame2 = panel(client, twips(0, 0, 7455, 615));
    label(frame2, twips(120, 120, 7170, 450),
        "Discover your complete astrology chart at the Star Portal - www.starportal.example.net",
        verdana(9, BoldUnderlined), beige, true);

    QFrame* frame1 = panel(client, twips(0, 600, 7455, 3735));
    label(frame1, twips(120, 240, 7095, 615),
        "Welcome to Orvalith Software. This software aims to give you a better idea between your sun sign and its "
        "relationship with the Kabbalah Tree of Life.",
        bold, QColor(252, 224, 248));
    label(frame1, twips(240, 860, 7095, 435),
        "Enter Your Name and Date of Birth and Get Your Kabbalah Astrology Reading.", bold, QColor(255, 255, 128));
    wrappingButton(frame1, twips(120, 1440, 1815, 1335),
        "Click Here To Open Previously Saved Kabbalah Astrology Reading", buttonFont);

    auto* frame3
        = place(new QGroupBox(QStringLiteral("Your Details"), frame1), twips(2040, 1320, 5295, 1455), buttonFont);
    colour(*frame3, { { QPalette::WindowText, kWhite } });
    label(frame3, twips(240, 330, 555, 195), "Name", boldUnderlined, kWhite);
    auto* name = place(new QLineEdit(frame3), twips(1560, 240, 3615, 375), verdana(8.25, Regular));
    colour(*name, { { QPalette::Text, kDarkRed }, { QPalette::Base, kWhite } });
    label(frame3, twips(1785, 840, 450, 195), "Date", boldUnderlined, kWhite);
    label(frame3, twips(3000, 840, 585, 195), "Month", boldUnderlined, kWhite);
    label(frame3, twips(4440, 840, 450, 195), "Year", boldUnderlined, kWhite);
    label(frame3, twips(120, 1140, 1245, 195), "Date Of Birth", boldUnderlined, kWhite);
    list(frame3, twips(1560, 1080, 900, 315), numbers(1, 31));
    list(frame3, twips(2580, 1080, 1380, 315),
        { QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"), QStringLiteral("April"),
            QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("August"),
            QStringLiteral("September"), QStringLiteral("October"), QStringLiteral("November"),
            QStringLiteral("December") });
    list(frame3, twips(4080, 1080, 1020, 315), numbers(1900, 2050));

    button(frame1, twips(120, 2880, 7260, 615), "Get My &Kabbalah Astrology (Mazal) Reading", buttonFont);

    label(client, twips(4560, 4440, 2820, 195), "Visit Our Web Site", verdana(8.25, Underlined), kWhite, true);

    QFrame* frame5 = panel(client, twips(0, 4800, 7455, 975));
    label(frame5, twips(120, 240, 6015, 615),
        "Home Business Opportunity. Start your own Internet business and make money online. Get this software fully "
        "branded for your website. Click here for more details.",
        boldUnderlined, kWhite, true);
    button(frame5, twips(6360, 360, 975, 375), "&Exit", bold);

    QMenuBar* bar = window.menuBar();
    addItems(bar->addMenu(QStringLiteral("&File")),
        { "Get My &Kabbalah Astrology (Mazal) Reading", "Open Previously Saved Kabbalah Information", "E&xit" });
    addItems(bar->addMenu(QStringLiteral("&Help")),
        { "&Online Help", "&Visit Us Online", "-", "Check for Software &Update", "-", "&About Software" });
    bar->addAction(QStringLiteral("&Donate"));
    bar->addAction(QStringLiteral("Make Money &Online"));

    // The name box has the keyboard, as it has when the window opens.
    name->setFocus();
}

} // namespace

int main(int argc, char* argv[])
{
    bool showFrame = false;
    bool stay = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frame") == 0)
            showFrame = true;
        else if (std::strcmp(argv[i], "--stay") == 0)
            stay = true;
    }

    bench::PaintWatchApplication application(argc, argv);
    const double applicationReady = bench::millisecondsSinceProcessStart();
    QMainWindow window;
    window.setObjectName(QStringLiteral("sameControls"));
    buildBirthDetailsWindow(window);
    if (stay) {
        window.show();
        return application.exec();
    }
    QWidget frame;
    frame.setObjectName(QStringLiteral("sameControlsFrame"));
    application.watchPaints({ QStringLiteral("sameControls") }, [&] {
        std::printf("app_ms=%.3f paint_ms=%.3f", applicationReady, bench::millisecondsSinceProcessStart());
        const auto finish = [&] {
            std::printf(
                " peak_kb=%ld width=%d height=%d\n", bench::peakResidentKilobytes(), window.width(), window.height());
            std::fflush(stdout);
            QCoreApplication::quit();
        };
        if (!showFrame) {
            finish();
            return;
        }
        application.watchPaints({ QStringLiteral("sameControlsFrame") }, finish);
        QTimer::singleShot(0, &frame, [&] {
            window.hide();
            frame.setGeometry(window.screen()->availableGeometry());
            frame.showMaximized();
        });
    });
    window.show();
    return application.exec();
}
