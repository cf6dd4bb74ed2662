#include "QtUiServices.h"

#include "InstanceChannel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

QtUiServices::QtUiServices() = default;
QtUiServices::~QtUiServices() = default;

MessageAnswer QtUiServices::showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons)
{
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
        QString::fromLatin1(kApplicationTitle), text, QMessageBox::NoButton, parent);
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int answer = box.exec();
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
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtUiServices::choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, preselected == PrintRange::Selection);
    dialog.setPrintRange(
        preselected == PrintRange::Selection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

void QtUiServices::openUrl(const QUrl& address) { QDesktopServices::openUrl(address); }

QString QtUiServices::instanceSocketPath()
{
    const QString lockPath = instanceLockPath();
    if (lockPath.isEmpty())
        return {};
    return QFileInfo(lockPath).dir().filePath(QStringLiteral("orvalith.socket"));
}

bool QtUiServices::handOverReadingFile(const HandOver& handOver)
{
    return handOverToRunningInstance(instanceSocketPath(), handOver);
}

void QtUiServices::receiveReadingFiles(std::function<void(const HandOver&)> receiver)
{
    // Only the instance that holds the lock listens; it is the one running.
    if (!m_instanceLock)
        return;
    m_channel = std::make_unique<InstanceChannelServer>();
    QObject::connect(m_channel.get(), &InstanceChannelServer::readingFileReceived, m_channel.get(),
        [receiver = std::move(receiver)](const HandOver& handOver) { receiver(handOver); });
    m_channel->listen(instanceSocketPath());
}

QString QtUiServices::instanceLockPath()
{
    const QString folder = instanceChannel::privateFolder(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), QDir::tempPath());
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("orvalith.lock"));
}

bool QtUiServices::isAnotherInstanceRunning()
{
    if (m_instanceLock)
        return false; // this process already holds the lock
    // Without a folder of its own the program runs alone, without the lock
    // and without taking files from later starts.
    const QString lockPath = instanceLockPath();
    if (lockPath.isEmpty())
        return false;
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A lock left by a process that no longer runs is taken over at once;
    // only a live holder counts as another instance.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError;
    m_instanceLock = std::move(lock);
    return false;
}
