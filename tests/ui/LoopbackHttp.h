#pragma once
// A web server on the loopback interface for the desktop tests: it answers
// each request for a path with a canned response and records the request
// lines it saw. It runs in the test's own thread, so it answers while the
// code under test turns an event loop.
#include <map>

#include <QByteArray>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace kinloom::test {

class LoopbackHttp {
public:
    struct Response {
        int Status = 200;
        QByteArray Body;
        bool SendLength = true;      // a Content-Length header
        QByteArray ContentType = "text/plain; charset=utf-8";
    };

    LoopbackHttp()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool IsListening() const { return server_.isListening(); }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    void Set(const QByteArray& path, Response response) { routes_[path] = std::move(response); }
    int Connections() const { return connections_; }
    // "GET /path HTTP/1.1" lines, in order.
    const QList<QByteArray>& Requests() const { return requests_; }

private:
    void Answer(QTcpSocket* socket)
    {
        QByteArray& pending = buffers_[socket];
        pending += socket->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray requestLine = pending.left(pending.indexOf("\r\n"));
        buffers_.erase(socket);
        requests_ << requestLine;
        const QList<QByteArray> parts = requestLine.split(' ');
        QByteArray path = parts.size() > 1 ? parts[1] : QByteArray();
        const qsizetype query = path.indexOf('?');
        const QByteArray route = query < 0 ? path : path.left(query);
        const auto it = routes_.find(route);
        Response response = it != routes_.end() ? it->second : Response{404, "missing"};
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.Status) + " " +
                          (response.Status == 200 ? "OK" : response.Status == 404 ? "Not Found" : "Status") + "\r\n";
        head += "Content-Type: " + response.ContentType + "\r\nConnection: close\r\n";
        if (response.SendLength) head += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\n";
        head += "\r\n";
        socket->write(head + response.Body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QByteArray, Response> routes_;
    std::map<QTcpSocket*, QByteArray> buffers_;
    QList<QByteArray> requests_;
    int connections_ = 0;
};

} // namespace kinloom::test
