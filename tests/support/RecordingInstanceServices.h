#pragma once

#include "InstanceServices.h"

#include <QList>
#include <QStringList>

// A test double for the single instance: the test says whether another
// instance runs and whether it takes a handed-over file, and reads what was
// handed over; it hands files to the running program itself through
// readingFileReceiver. No lock file, no socket.
class RecordingInstanceServices final : public InstanceServices {
public:
    bool anotherInstanceRunning = false;
    // Whether the other instance takes a handed-over reading file.
    bool handOverTaken = true;

    // What was handed over to the other instance.
    QStringList handedOverFiles;
    QList<QByteArray> handedOverTokens;
    // Where reading files handed over by later starts go, once set.
    std::function<void(const HandOver&)> readingFileReceiver;

    bool isAnotherInstanceRunning() override { return anotherInstanceRunning; }
    bool handOverReadingFile(const HandOver& handOver) override
    {
        handedOverFiles.append(handOver.path);
        handedOverTokens.append(handOver.activationToken);
        return handOverTaken;
    }
    void receiveReadingFiles(std::function<void(const HandOver&)> receiver) override
    {
        readingFileReceiver = std::move(receiver);
    }
};
