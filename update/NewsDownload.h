#pragma once
// One download of the news file. The answer is streamed into a temporary
// file beside the local copy and replaces the copy only when it is whole,
// the server said it succeeded (HTTP 2xx), it is within kNewsFileLimit and
// it parses as a news file; in every other case the earlier copy stays as it
// was. Only http and https addresses are fetched.
//
// The download runs on the calling thread: an event loop turns until the
// answer is in (or the transfer times out), letting no user input through.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include "viewlogic/NewsFile.h"

class QNetworkAccessManager;

namespace kinloom {

struct WNewsFetch {
    WNewsDownload Outcome = WNewsDownload::Failed;
    QByteArray Body;  // the accepted file's bytes (Complete only)
};

WNewsFetch FetchNewsFile(QNetworkAccessManager& network, const QUrl& address, const QString& localCopy,
                         int timeoutMs = 30000);

// The local copy's path for an address: folder + the address's file name
// (its last path segment; "news.txt" when it has none or an unsafe one).
QString NewsLocalCopyPath(const QString& folder, const QUrl& address);

// $XDG_CACHE_HOME/kinloom (~/.cache/kinloom when that is unset).
QString NewsCacheFolder();

} // namespace kinloom
