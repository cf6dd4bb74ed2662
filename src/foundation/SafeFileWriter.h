#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The one way the program and orvalith-report write a file: reading files,
// reports in every format and pictures alike.
//
// The file is written whole or not at all. The bytes go to a temporary file
// beside the target, every write and the final flush are checked, and only
// then does the temporary file take the target's name; a failure at any
// point leaves whatever was at the target exactly as it was, and no
// temporary file behind. Only an ordinary file is ever replaced: a folder, a
// device, a named pipe, a socket or a link to nothing is refused and left
// alone, as is a read-only file or a file in a read-only folder (refused for
// the superuser too, whom permissions do not stop). A link to an ordinary
// file writes the file it leads to and stays a link. A file the same run
// reads is never written over, whatever name the target gives it.

// Which file a path names: two paths name the same file when device and
// inode agree (a hard link, a link, "./", another spelling).
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at `path`, links followed; nothing when there is
// no such file.
std::optional<FileIdentity> fileIdentity(const QString& path);

// The identity of the file standard input reads, when it reads an ordinary
// file (a redirection); nothing for a terminal, a pipe or a socket.
std::optional<FileIdentity> standardInputIdentity();

// Outcome of a write: on failure, why, in words ("No space left on device"),
// as one sentence without the path.
struct FileWriteResult {
    bool written = false;
    QString reason;
};

FileWriteResult writeFileWhole(
    const QString& path, QByteArrayView content, const QList<FileIdentity>& filesNotToReplace = {});
