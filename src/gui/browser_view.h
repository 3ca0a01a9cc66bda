#pragma once
// An embedded browser that lets its owner see, and cancel, every navigation before it
// happens, and that reports page titles and whether back and forward are possible.
//
// Links of the private schemes ("pm:", "la:", "na:", "nw:", "samp:") only reach the
// navigation filter when the schemes were registered before the QApplication was made
// (RegisterPrivateSchemes) and a handler is installed for each on the page's profile
// (BrowserView does that itself). Use:
//
//   int main(int argc, char** argv) {
//       pm::gui::Application app(argc, argv);   // application.h registers the schemes
//       ...
//       auto* view = new pm::gui::BrowserView(parent);
//       view->SetNavigationFilter([](const QUrl& url) { return true; /* follow */ });
//       view->ShowFile(path);
//
// The filter gets the address as the browser hands it over: the scheme in lower case
// ("PM:file:///x" arrives as "pm:file:///x"), the rest still percent-encoded when read
// with QUrl::toEncoded(). Returning false cancels the navigation; the page and its
// history stay as they were (loadStarted and loadFinished(false) still fire for it).
#include <QWebEnginePage>
#include <QWebEngineView>
#include <filesystem>
#include <functional>

class QWebEngineProfile;

namespace pm::gui {

// The private link schemes of the welcome page and its sample list.
const QList<QByteArray>& PrivateSchemes();

// Registers the private schemes with the web engine. Must run before QApplication exists.
void RegisterPrivateSchemes();

// Installs, once per profile, a handler that fails every request of a private scheme, so
// that a click on such a link reaches acceptNavigationRequest instead of going nowhere.
void InstallPrivateSchemeHandlers(QWebEngineProfile* profile);

// The page behind a BrowserView; asks the filter before each navigation.
class FilteringPage : public QWebEnginePage {
    Q_OBJECT
public:
    using NavigationFilter = std::function<bool(const QUrl&)>;
    explicit FilteringPage(QObject* parent = nullptr);
    void SetNavigationFilter(NavigationFilter filter) { filter_ = std::move(filter); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    NavigationFilter filter_;
};

class BrowserView : public QWebEngineView {
    Q_OBJECT
public:
    explicit BrowserView(QWidget* parent = nullptr);

    // The filter runs for every main-frame navigation; true lets it happen. Without a
    // filter every navigation is followed. A link of a private scheme is always
    // cancelled; the filter gets it a moment later from the event loop (its answer is
    // then ignored), so that it may open dialogs or load other pages safely.
    void SetNavigationFilter(FilteringPage::NavigationFilter filter);

    // Shows a local HTML file given by its path.
    void ShowFile(const std::filesystem::path& path);

    bool CanGoBack() const;
    bool CanGoForward() const;

signals:
    // Back or forward availability may have changed.
    void historyChanged(bool canGoBack, bool canGoForward);

private:
    FilteringPage* page_;
};

}  // namespace pm::gui
