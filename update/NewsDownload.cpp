/*
 * Derives a local path from an address and fetches the file behind it. The answer is collected
 * twice: in memory for the parser and the caller, and in a QSaveFile for the disk. The reply's
 * signals and the final take() share the flags tooLarge and writeFailed, which are judged with the
 * HTTP status and the reply's error after the event loop ends.
 */
#include "update/NewsDownload.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/QtText.h"
#include "viewlogic/InternetUrls.h"

namespace kinloom {

QString NewsCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/kinloom");
}

// The result stays directly inside folder: names with a separator, a zero character or a leading
// dot, such as "..", and names over 100 characters become "news.txt". Addresses with the same last
// segment share one copy.
QString NewsLocalCopyPath(const QString& folder, const QUrl& address)
{
    QString name = address.fileName(QUrl::FullyDecoded);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)) ||
        name.startsWith(QLatin1Char('.')) || name.size() > 100)
        name.clear();
    if (name.isEmpty()) name = QStringLiteral("news.txt");
    return folder + QLatin1Char('/') + name;
}

WNewsFetch FetchNewsFile(QNetworkAccessManager& network, const QUrl& address, const QString& localCopy,
                         int timeoutMs)
{
    WNewsFetch result;
    if (!address.isValid() || !IsWebAddress(ToCoreText(address.toString(QUrl::FullyEncoded)))) return result;
    // The folder must exist first, because QSaveFile creates its temporary file there.
    QDir().mkpath(QFileInfo(localCopy).absolutePath());
    QSaveFile file(localCopy);
    if (!file.open(QIODevice::WriteOnly)) return result;

    QNetworkRequest request(address);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kinloom/" KINLOOM_VERSION));
    QNetworkReply* reply = network.get(request);
    bool tooLarge = false;
    bool writeFailed = false;
    QByteArray body;
    // The size is tested before appending, so body never exceeds the limit. The flags make later
    // calls do nothing once the download has been given up.
    auto take = [&] {
        if (tooLarge || writeFailed || !reply->isOpen()) return;
        const QByteArray chunk = reply->readAll();
        if (body.size() + chunk.size() > static_cast<qsizetype>(kNewsFileLimit)) {
            tooLarge = true;
            reply->abort();
            return;
        }
        body += chunk;
        if (file.write(chunk) != chunk.size()) writeFailed = true;
    };
    QEventLoop loop;
    // A declared length allows refusal before the body arrives; take still counts, since the
    // header may be absent. Using loop as context ends the connections with it, so no lambda
    // outlives the locals it captures.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > static_cast<qlonglong>(kNewsFileLimit)) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that had already finished would never quit the loop. The take() that follows
    // collects bytes still unread.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    reply->deleteLater();

    // The order matters: abort() also sets a reply error, and so does a 404, so both cases must be
    // recognised before the general failure test.
    if (tooLarge) {
        result.Outcome = WNewsDownload::Refused;
    } else if (status == 404 || status == 410) {
        result.Outcome = WNewsDownload::NotFound;
    } else if (error != QNetworkReply::NoError || status < 200 || status > 299 || writeFailed) {
        result.Outcome = WNewsDownload::Failed;
    } else if (!WNewsFile::Parse(std::string_view(body.constData(), static_cast<std::size_t>(body.size())))) {
        result.Outcome = WNewsDownload::Refused;
    } else if (!file.commit()) {
        result.Outcome = WNewsDownload::Failed;
        return result;
    } else {
        result.Outcome = WNewsDownload::Complete;
        result.Body = body;
        return result;
    }
    file.cancelWriting();
    return result;
}

} // namespace kinloom
