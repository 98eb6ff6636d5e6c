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

class TQtHttpGet : public IHttpGet {
public:
    bool Get(const std::string& url, int timeoutMs, std::vector<char>& body,
             THttpAnswer& answer) override {
        answer = THttpAnswer{};
        // Taken as it stands: the callers have encoded what the query needs.
        const QUrl target = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
        if (!target.isValid() || target.host().isEmpty() ||
            (target.scheme() != "http" && target.scheme() != "https")) {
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
        const bool answered = !late && !tooLarge && status.isValid() && status.toInt() > 0 &&
                              reply->error() != QNetworkReply::OperationCanceledError &&
                              reply->error() != QNetworkReply::TimeoutError;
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
