/*
 * Puts the program's dialogs on Qt. It provides message boxes titled with the application's title,
 * one file dialog for both opening and saving, the printer dialog borrowed from the printing
 * module once that module is loaded, and the desktop's handler for addresses. Each dialog is modal
 * and returns only once the user has answered it.
 */
#include "QtUiServices.h"

#include "ReportPrinter.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

MessageAnswer QtUiServices::showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons)
{
    // An Error icon becomes Critical and every other icon becomes Information; the box starts with
    // no buttons so that the set chosen below is the only one.
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
        QString::fromLatin1(kApplicationTitle), text, QMessageBox::NoButton, parent);
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int answer = box.exec();
    // With Ok alone the result is never read, so closing the box in any way counts as Ok; with
    // Yes/No, anything but Yes, including the close box, counts as No.
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QString QtUiServices::chooseFile(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.mode == FileDialogRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.proposedName.isEmpty())
            dialog.selectFile(request.proposedName);
        // A name typed without an extension takes the one of the type chosen.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            // The first "(*.ext" in the filter's text gives the suffix, so "Text (*.txt *.log)"
            // captures "txt"; a filter without that pattern keeps the previous suffix.
            const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)")).match(filter);
            if (suffix.hasMatch())
                dialog.setDefaultSuffix(suffix.captured(1));
        });
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog, or one accepted with no file, gives an empty string, which callers take
    // as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtUiServices::choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected)
{
    // A QPrinter exists only once the printing module is open, and the
    // dialog is the module's.
    const ReportPrinter* module = reportPrinter();
    // False both when the module is not available and when the user cancels the dialog.
    return module && module->choosePrinter(parent, printer, preselected);
}

void QtUiServices::openUrl(const QUrl& address) { QDesktopServices::openUrl(address); }
