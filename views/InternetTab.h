#pragma once
// The Internet tab: a search form filled from the active individual, one
// button per search site, and an embedded web browser with back, forward and
// stop, plus "Start Browser" for the system's own browser. The addresses,
// the form's filling and the enable states come from viewlogic/InternetUrls.
//
// The embedded browser is made the first time the tab is built or an address
// is opened, so a session that never shows the tab never starts the web
// engine. It lives as long as the tab.
#include <array>
#include <functional>

#include <QTimer>
#include <QUrl>

#include "viewlogic/InternetUrls.h"
#include "views/ViewPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWebEngineView;

namespace kinloom {

class TInternetTab : public TViewPage {
    Q_OBJECT
public:
    explicit TInternetTab(WViewHost& host, QWidget* parent = nullptr);
    ~TInternetTab() override;

    void SetCollection(WABSCollection* collection) override;
    // Fills the form from the active individual.
    void Rebuild() override;
    // Nothing: the form keeps what the user typed.
    void Redisplay() override {}

    // The form as the boxes hold it now.
    WInternetForm Form() const;
    // The address a site's button opens for the current form.
    QString SearchAddress(WSearchSite site) const;
    // What a site's button does: open its address and draw the button bold.
    void Search(WSearchSite site);
    // Shows the progress animation and navigates the browser.
    void OpenAddress(const QUrl& address);
    // The browser's current page in the system's browser (web addresses only).
    void StartBrowser();
    void Back();
    void Forward();
    void Stop();
    bool IsAnimating() const { return progressTimer_.isActive(); }
    // The page in the browser finished loading (or the browser lost the focus).
    void PageFinished();
    void UpdateEnables();

    QPushButton* SiteButton(WSearchSite site) const;
    QLineEdit* GivenBox() const { return given_; }
    QLineEdit* SurnameBox() const { return surname_; }
    QLineEdit* YearBox() const { return year_; }
    QComboBox* RangeList() const { return range_; }
    QCheckBox* UseYearBox() const { return useYear_; }
    QRadioButton* MatchAllButton() const { return matchAll_; }
    QRadioButton* MatchAnyButton() const { return matchAny_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* ForwardButton() const { return forward_; }
    QPushButton* StopButton() const { return stop_; }
    QPushButton* StartBrowserButton() const { return startBrowser_; }
    QProgressBar* ProgressBar() const { return progress_; }
    // Null until the browser is made (or when it could not be).
    QWebEngineView* Browser() const { return browser_; }
    QWebEngineView* EnsureBrowser();

    // Hands an address to the system's default handler; tests replace it.
    using WUrlOpener = std::function<bool(const QUrl&)>;
    void SetUrlOpener(WUrlOpener opener) { openUrl_ = std::move(opener); }
    // Shows an error message; tests replace it.
    using WMessageSink = std::function<void(const QString&)>;
    void SetMessageSink(WMessageSink sink) { showMessage_ = std::move(sink); }

private:
    void UseYearToggled(bool on);
    void ProgressTick();
    void StartAnimation();
    void StopAnimation();
    QString SiteHost(const WSearchSiteInfo& info) const;
    void Message(const QString& text);

    std::array<QPushButton*, kSearchSiteCount> siteButtons_{};
    QLineEdit* given_;
    QLineEdit* surname_;
    QLineEdit* year_;
    QComboBox* range_;
    QCheckBox* useYear_;
    QRadioButton* matchAll_;
    QRadioButton* matchAny_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* stop_;
    QPushButton* startBrowser_;
    QProgressBar* progress_;
    QStackedWidget* browserArea_;
    QLabel* browserError_;
    QWebEngineView* browser_ = nullptr;
    QWidget* browserPlace_ = nullptr;  // the browser goes here when it is made
    bool browserFailed_ = false;
    QTimer progressTimer_;
    WUrlOpener openUrl_;
    WMessageSink showMessage_;
};

} // namespace kinloom
