#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What a later start of the program hands to the running instance: a reading
// file's absolute path, and the activation token the desktop's launcher gave
// that start (empty when it was given none), with which the running instance
// may bring its window to the front.
struct HandOver {
    QString path;
    QByteArray activationToken;
};

// The single instance per user and login, and the hand-over of reading files
// from later starts to it. Only the start-up asks for these; the windows see
// the dialogs of UiServices alone. A test answers them without a lock file or
// a socket.
class InstanceServices {
public:
    virtual ~InstanceServices() = default;

    // True when another instance of the program runs for this user and login.
    virtual bool isAnotherInstanceRunning() = 0;

    // Hands a reading file to the other running instance; true once that
    // instance has taken it.
    virtual bool handOverReadingFile(const HandOver& handOver) = 0;

    // From now on, reading files that later starts of the program hand over
    // go to `receiver`, on the user-interface thread.
    virtual void receiveReadingFiles(std::function<void(const HandOver&)> receiver) = 0;
};
