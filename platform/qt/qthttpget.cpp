#include "platform/qt/qthttpget.h"

#include "platform/http.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace Platform::Http {

namespace {

bool IsLoopbackHost(const QString& host) {
    if (host.compare("localhost", Qt::CaseInsensitive) == 0) {
        return true;
    }
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

// The errors Qt reports for an answer's own status (4xx, 5xx): the answer
// is whole and read as any other. Every other error ended the download.
bool IsStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) ||
           (code >= 401 && code <= 499);
}

// A body shorter than the Content-Length it announced; a body the client
// decompressed is no longer of that length and is not judged by it.
bool IsCutShort(const QNetworkReply& reply, const QByteArray& bytes) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    return length.isValid() && (encoding.isEmpty() || encoding == "identity") &&
           bytes.size() < length.toLongLong();
}

class TQtHttpGet : public IHttpGet {
public:
    bool Get(const std::string& url, int timeoutMs, std::vector<char>& body,
             THttpAnswer& answer) override {
        answer = THttpAnswer{};
        // Taken as it stands: the callers have encoded what the query needs.
        const QUrl target = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
        if (!target.isValid() || target.host().isEmpty() ||
            (target.scheme() != "http" && target.scheme() != "https")) {
            answer.failure = THttpFailure::BadUrl;
            return false;
        }
        if (!manager_) {
            manager_ = std::make_unique<QNetworkAccessManager>();
            manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        }
        if (IsLoopbackHost(target.host())) {
            manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        } else {
            const QList<QNetworkProxy> proxies =
                QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(target));
            manager_->setProxy(proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                 : proxies.first());
        }
        QNetworkRequest request(target);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        QNetworkReply* reply = manager_->get(request);
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        bool late = false;
        bool tooLarge = false;
        // The body is taken as it arrives, never more than the limit: an
        // answer that announces or brings more is cut off at once.
        QByteArray bytes;
        const auto take = [&] {
            if (tooLarge) {
                return;
            }
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if ((length.isValid() && length.toLongLong() > kMaxAnswerBytes) ||
                bytes.size() + reply->bytesAvailable() > kMaxAnswerBytes) {
                tooLarge = true;
                reply->abort();
                return;
            }
            bytes += reply->readAll();
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
        QObject::connect(reply, &QIODevice::readyRead, &loop, take);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            late = true;
            reply->abort();
        });
        if (timeoutMs > 0) {
            deadline.start(timeoutMs);
        }
        if (!reply->isFinished()) {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        deadline.stop();
        take();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool began = status.isValid() && status.toInt() > 0;
        const QNetworkReply::NetworkError error = reply->error();
        if (late || error == QNetworkReply::TimeoutError) {
            answer.failure = THttpFailure::TimedOut;
        } else if (tooLarge) {
            answer.failure = THttpFailure::TooLarge;
        } else if (!began) {
            answer.failure = THttpFailure::NoAnswer;
        } else if (!IsStatusError(error) || IsCutShort(*reply, bytes)) {
            answer.failure = THttpFailure::CutShort;
        }
        const bool answered = answer.failure == THttpFailure::None;
        if (answered) {
            answer.status = status.toInt();
            for (const QNetworkReply::RawHeaderPair& pair : reply->rawHeaderPairs()) {
                answer.rawHeaders += pair.first.toStdString() + ": " + pair.second.toStdString() +
                                     "\r\n";
            }
            body.insert(body.end(), bytes.begin(), bytes.end());
        }
        answer.tooLarge = tooLarge;
        // The reply goes now, not at some later turn of an event loop that a
        // worker thread may never run again.
        delete reply;
        return answered;
    }

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
};

} // namespace

void InstallQtHttpGet() {
    SetHttpGetFactory([] { return std::make_unique<TQtHttpGet>(); });
}

} // namespace Platform::Http
