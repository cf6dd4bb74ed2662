#pragma once

#include "UnprivilegedRow.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// Another user's process posing as the running instance: the test helper
// orvalith-squatter run as the user nobody (setpriv, from util-linux), which
// listens at a socket, holds a lock if asked, answers as the running
// instance would, and counts every byte that reaches it.
class NobodyListener final {
public:
    static bool setprivAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty(); }

    ~NobodyListener() { finish(); }

    // Starts `squatter` as nobody listening at `socketPath`, holding the lock
    // at `lockPath` when one is given; true once it listens.
    bool start(const QString& squatter, const QString& socketPath, const QString& lockPath = {})
    {
        // A copy that nobody may run: the build folder may lie where only
        // root can reach it.
        const QString copy = m_copyFolder.filePath(QStringLiteral("orvalith-squatter"));
        const auto forEveryone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        if (!m_copyFolder.isValid() || !QFile::copy(squatter, copy)
            || !QFile::setPermissions(m_copyFolder.path(), forEveryone) || !QFile::setPermissions(copy, forEveryone))
            return false;
        QStringList arguments { QStringLiteral("--reuid=%1").arg(UnprivilegedRow::kNobody),
            QStringLiteral("--regid=%1").arg(UnprivilegedRow::kNobody), QStringLiteral("--clear-groups"),
            QStringLiteral("--"), copy, socketPath };
        if (!lockPath.isEmpty())
            arguments.append(lockPath);
        m_process.start(QStringLiteral("setpriv"), arguments);
        while (m_process.waitForReadyRead(10000)) {
            m_said += QString::fromLocal8Bit(m_process.readAllStandardOutput());
            if (m_said.contains(QStringLiteral("listening\n")))
                return true;
        }
        m_said += QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }

    // Ends the listener: the bytes that reached it, or -1 when it did not say.
    qint64 finish()
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_received;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
        m_said += QString::fromLocal8Bit(m_process.readAllStandardOutput())
            + QString::fromLocal8Bit(m_process.readAllStandardError());
        const qsizetype at = m_said.indexOf(QStringLiteral("received "));
        if (at >= 0)
            m_received = QStringView(m_said).sliced(at + 9).split(u'\n').constFirst().toLongLong();
        return m_received;
    }

    // What it said, for a failure's message.
    QString said() const { return m_said; }

private:
    QTemporaryDir m_copyFolder;
    QProcess m_process;
    QString m_said;
    qint64 m_received = -1;
};
