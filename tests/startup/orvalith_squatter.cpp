// orvalith-squatter: another user's process posing as the running instance,
// for the hand-over tests, which run it as nobody. It takes the lock at
// LOCK (when given) as the program would, listens at SOCKET, answers every
// message that looks finished as the running instance does, and counts the
// bytes that reach it. It says "listening" once ready; when its standard
// input closes it says "received N" and ends.
#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: orvalith-squatter SOCKET [LOCK]\n", stderr);
        return 2;
    }
    QLockFile lock(QString::fromLocal8Bit(argc == 3 ? argv[2] : ""));
    if (argc == 3 && !lock.tryLock(0)) {
        std::fprintf(stderr, "orvalith-squatter: cannot take the lock %s\n", argv[2]);
        return 1;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (std::strlen(argv[1]) >= sizeof address.sun_path)
        return 1;
    std::strcpy(address.sun_path, argv[1]);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(argv[1], 0777) != 0 || ::listen(listener, 64) != 0) {
        std::fprintf(stderr, "orvalith-squatter: cannot listen at %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    std::puts("listening");
    std::fflush(stdout);

    long long received = 0;
    std::map<int, QByteArray> connections;
    for (;;) {
        std::vector<pollfd> watched { { STDIN_FILENO, POLLIN, 0 }, { listener, POLLIN, 0 } };
        for (const auto& [descriptor, pending] : connections)
            watched.push_back({ descriptor, POLLIN, 0 });
        if (::poll(watched.data(), watched.size(), 60000) <= 0)
            break;
        if (watched[0].revents != 0) {
            char byte;
            if (::read(STDIN_FILENO, &byte, 1) <= 0)
                break;
        }
        if (watched[1].revents & POLLIN) {
            const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0)
                connections[connection];
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (watched[i].revents == 0)
                continue;
            const int descriptor = watched[i].fd;
            char buffer[4096];
            const ssize_t count = ::recv(descriptor, buffer, sizeof buffer, 0);
            if (count <= 0) {
                ::close(descriptor);
                connections.erase(descriptor);
                continue;
            }
            received += count;
            QByteArray& pending = connections[descriptor];
            pending.append(buffer, count);
            if (pending.count('\n') >= 2) {
                ::send(descriptor, "ok\n", 3, MSG_NOSIGNAL);
                ::close(descriptor);
                connections.erase(descriptor);
            }
        }
    }
    ::unlink(argv[1]);
    std::printf("received %lld\n", received);
    return 0;
}
