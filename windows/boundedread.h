// Reading a download's body into memory up to kMaxDownloadBytes.
#pragma once

#include <QByteArray>
#include <QNetworkReply>

#include "settings/dbprefs.h"

namespace ondalis {

// Appends what reply has ready to body. A body that passes the bound is
// dropped, tooBig set and the reply aborted; once tooBig, nothing more is read.
inline void readBounded(QNetworkReply *reply, QByteArray &body, bool &tooBig) {
    if (!reply || tooBig) return;
    body += reply->readAll();
    if (body.size() > kMaxDownloadBytes) {
        tooBig = true;
        body.clear();
        reply->abort();
    }
}

}  // namespace ondalis
