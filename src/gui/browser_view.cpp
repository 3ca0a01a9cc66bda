#include "browser_view.h"

#include <QAction>
#include <QPointer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include "qt_text.h"

namespace pm::gui {

namespace {

// Fails every request: the navigation filter has already decided what the link does.
class FailingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::UrlInvalid); }
};

// Lets a page load what lies on this machine (local files, pictures inlined as data, the
// private link schemes) and refuses every other address, so that a page made by someone
// else cannot reach the network, not even with a picture.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QByteArray scheme = info.requestUrl().scheme().toLower().toLatin1();
        const bool local =
            scheme == "file" || scheme == "data" || scheme == "about" || PrivateSchemes().contains(scheme);
        if (!local) info.block(true);
    }
};

}  // namespace

const QList<QByteArray>& PrivateSchemes() {
    static const QList<QByteArray> kSchemes{"pm", "la", "na", "nw", "samp"};
    return kSchemes;
}

void RegisterPrivateSchemes() {
    for (const QByteArray& name : PrivateSchemes()) {
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

void InstallPrivateSchemeHandlers(QWebEngineProfile* profile) {
    for (const QByteArray& name : PrivateSchemes()) {
        if (profile->urlSchemeHandler(name)) continue;
        profile->installUrlSchemeHandler(name, new FailingSchemeHandler(profile));
    }
}

FilteringPage::FilteringPage(QObject* parent) : QWebEnginePage(parent) { InstallPrivateSchemeHandlers(profile()); }

bool FilteringPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!isMainFrame || !filter_) return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    const bool privateScheme = PrivateSchemes().contains(url.scheme().toLower().toLatin1());
    if (!privateScheme) return filter_(url);
    // A private link runs a command that may open dialogs or load other pages; run it
    // after the engine has had its answer, so it never re-enters the navigation.
    QPointer<FilteringPage> self(this);
    QTimer::singleShot(0, this, [self, url] {
        if (self && self->filter_) self->filter_(url);
    });
    return false;
}

BrowserView::BrowserView(QWidget* parent) : QWebEngineView(parent), page_(new FilteringPage(this)) {
    setPage(page_);
    // The pages shown here need no script, and their texts come from album files, themes
    // and recent lists that someone else may have made: no page script runs, and a page
    // reaches no remote address. Local files stay reachable: without that the engine shows
    // none of a local page's pictures, not even those beside the page.
    page_->setUrlRequestInterceptor(new LocalOnlyInterceptor(page_));
    QWebEngineSettings* settings = page_->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    auto report = [this] { emit historyChanged(CanGoBack(), CanGoForward()); };
    connect(page_->action(QWebEnginePage::Back), &QAction::changed, this, report);
    connect(page_->action(QWebEnginePage::Forward), &QAction::changed, this, report);
    connect(this, &QWebEngineView::urlChanged, this, report);
}

void BrowserView::SetNavigationFilter(FilteringPage::NavigationFilter filter) {
    page_->SetNavigationFilter(std::move(filter));
}

void BrowserView::ShowFile(const std::filesystem::path& path) { setUrl(QUrl::fromLocalFile(PathToQString(path))); }

bool BrowserView::CanGoBack() const { return page_->history()->canGoBack(); }
bool BrowserView::CanGoForward() const { return page_->history()->canGoForward(); }

}  // namespace pm::gui
