/*
 * Searches genealogy web sites for the active individual and shows the results in an embedded
 * browser. Rebuild fills the search form from the collection; a site button then runs Search,
 * which turns the form and the site's host setting into an address and passes it to OpenAddress.
 * The browser is created on first need by EnsureBrowser, and a failure is remembered for the life
 * of the tab. A timer-driven progress bar runs from the start of a load until the page finishes,
 * the user stops it or the browser loses the focus. Whatever changes the file, the browser or the
 * animation ends in UpdateEnables, which sets the state of the buttons.
 */
#include "views/InternetTab.h"

#include <exception>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/ErrorGuard.h"
#include "app/Options.h"
#include "app/QtText.h"

namespace kinloom {

namespace {

// Shown in place of the browser, on the second page of browserArea_, rather than in a message box.
const char* const kNoBrowser =
    "There is an error creating the Internet Browser on this computer.  You need to have Internet Explorer 4.01 "
    "or greater installed.";
const char* const kStartBrowserFailed =
    "There is an error tring to start your default Internet Browser on your computer.";
const char* const kNotAWebPage =
    "Only web pages (http and https addresses) are opened in your default Internet Browser.";

QPushButton* NewButton(const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(hint);
    // Inside a dialog, an auto-default button would be pressed by Enter in one of the line edits.
    button->setAutoDefault(false);
    return button;
}

QFrame* Divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Climbs the parent chain, so a widget counts as inside itself and inside any ancestor. A null
// widget, which focusChanged passes when no widget has the focus, is inside nothing.
bool IsInside(const QWidget* widget, const QWidget* area)
{
    for (; widget; widget = widget->parentWidget())
        if (widget == area) return true;
    return false;
}

} // namespace

// Builds the form, controls and site buttons, loads the stored options into them and only then
// connects the signals, so loading does not write the options back. The browser is not created
// here. Opening a URL and showing a message are held as callables, and StartBrowser and Message go
// through them.
TInternetTab::TInternetTab(WViewHost& host, QWidget* parent)
    : TViewPage(host, parent),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      showMessage_([this](const QString& text) { QMessageBox::warning(this, QApplication::applicationDisplayName(), text); })
{
    WOptions& options = host_.Options();

    // ---- the search form ----
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(6);
    given_ = new QLineEdit(this);
    given_->setToolTip(QStringLiteral("Given name(s) of selected individual"));
    surname_ = new QLineEdit(this);
    surname_->setToolTip(QStringLiteral("Surname of selected individual"));
    year_ = new QLineEdit(this);
    year_->setToolTip(QStringLiteral("Birth or Death year"));
    year_->setMaxLength(8);
    year_->setMaximumWidth(70);
    range_ = new QComboBox(this);
    range_->setToolTip(QStringLiteral("Select the range of years for the search"));
    for (const char* caption : kYearRangeCaptions) range_->addItem(QString::fromLatin1(caption));
    const int storedRange = options.GetInt("YearRange");
    // The stored number may not fit the list, and an index past the end would leave the box
    // without a selection; the first range is used instead.
    range_->setCurrentIndex(storedRange >= 0 && storedRange < range_->count() ? storedRange : 0);
    useYear_ = new QCheckBox(QStringLiteral("Use Year"), this);
    useYear_->setToolTip(QStringLiteral("Use year in the search"));
    useYear_->setChecked(options.GetBool("UseYear"));
    matchAll_ = new QRadioButton(QStringLiteral("Match all names"), this);
    matchAll_->setToolTip(QStringLiteral("Try to match all the names of the individual"));
    matchAny_ = new QRadioButton(QStringLiteral("Match any name"), this);
    matchAny_->setToolTip(QStringLiteral("Match any given name(s) and surname"));
    (options.GetBool("MatchAll") ? matchAll_ : matchAny_)->setChecked(true);
    // UseYearToggled applies the same rule later, but its signal is not connected yet, so the
    // first state is set by hand.
    year_->setEnabled(useYear_->isChecked());
    range_->setEnabled(useYear_->isChecked());

    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(buddy);
        return l;
    };
    form->addWidget(label("&Given name:", given_), 0, 0);
    form->addWidget(given_, 0, 1);
    form->addWidget(label("&Surname:", surname_), 1, 0);
    form->addWidget(surname_, 1, 1);
    form->addWidget(label("&Year:", year_), 0, 2);
    form->addWidget(year_, 0, 3);
    form->addWidget(label("Year &Range:", range_), 1, 2);
    form->addWidget(range_, 1, 3);
    form->addWidget(useYear_, 0, 4);
    form->addWidget(matchAll_, 0, 5);
    form->addWidget(matchAny_, 1, 5);
    form->setColumnMinimumWidth(6, 0);
    given_->setMinimumWidth(200);
    given_->setMaximumWidth(360);
    surname_->setMaximumWidth(360);
    form->setColumnStretch(1, 1);
    form->setColumnMinimumWidth(4, 12);
    // Column 6 holds no widget. It takes the width left over once the name fields reach their
    // maximum of 360, which keeps the form to the left.
    form->setColumnStretch(6, 1);

    // ---- the browser controls ----
    back_ = NewButton(QStringLiteral("Back"), QStringLiteral("Back to Previous Web Page"), this);
    forward_ = NewButton(QStringLiteral("Forward"), QStringLiteral("Forward to Previous Web Page"), this);
    stop_ = NewButton(QStringLiteral("Stop"), QStringLiteral("Stop Internet Searching"), this);
    startBrowser_ = NewButton(QStringLiteral("Start Browser"), QStringLiteral("Start your default Internet Browser"), this);
    auto* controls = new QHBoxLayout;
    controls->addWidget(back_);
    controls->addWidget(forward_);
    controls->addWidget(stop_);
    controls->addStretch(1);
    controls->addWidget(startBrowser_);

    // ---- the site buttons ----
    auto* sites = new QVBoxLayout;
    sites->setSpacing(3);
    auto* heading = new QLabel(QStringLiteral("Internet Search"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignHCenter);
    sites->addWidget(heading);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(12);
    // Hidden without giving up its place, so the buttons stay put.
    QSizePolicy keepPlace = progress_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keepPlace);
    progress_->hide();
    sites->addWidget(progress_);
    // siteButtons_ runs parallel to SearchSites(): the button at index i belongs to the site at
    // index i, and SiteButton relies on that.
    for (std::size_t i = 0; i < SearchSites().size(); ++i) {
        const WSearchSiteInfo& info = SearchSites()[i];
        if (info.DividerBefore) sites->addWidget(Divider(this));
        QPushButton* button = NewButton(QString::fromLatin1(info.Caption), QString::fromLatin1(info.Hint), this);
        siteButtons_[i] = button;
        sites->addWidget(button);
        // Copied by value for the lambda, which outlives this loop.
        const WSearchSite site = info.Site;
        connect(button, &QPushButton::clicked, this, [this, site] { Guarded(this, [&] { Search(site); }); });
    }
    sites->addStretch(1);

    // ---- the browser's place ----
    browserArea_ = new QStackedWidget(this);
    browserPlace_ = new QWidget(browserArea_);
    auto* placeLayout = new QVBoxLayout(browserPlace_);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    browserError_ = new QLabel(QString::fromLatin1(kNoBrowser), browserArea_);
    browserError_->setWordWrap(true);
    browserError_->setAlignment(Qt::AlignCenter);
    browserArea_->addWidget(browserPlace_);
    browserArea_->addWidget(browserError_);
    browserArea_->setFrameShape(QFrame::StyledPanel);
    browserArea_->setMinimumSize(300, 200);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(controls);
    right->addWidget(browserArea_, 1);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(sites);
    whole->addLayout(right, 1);

    // Ten ticks a second, each adding 5, fill the bar in about two seconds.
    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this, [this] { ProgressTick(); });
    connect(back_, &QPushButton::clicked, this, [this] { Guarded(this, [&] { Back(); }); });
    connect(forward_, &QPushButton::clicked, this, [this] { Guarded(this, [&] { Forward(); }); });
    connect(stop_, &QPushButton::clicked, this, [this] { Guarded(this, [&] { Stop(); }); });
    connect(startBrowser_, &QPushButton::clicked, this, [this] { Guarded(this, [&] { StartBrowser(); }); });
    connect(useYear_, &QCheckBox::toggled, this, [this](bool on) { Guarded(this, [&] { UseYearToggled(on); }); });
    // One connection serves both radio buttons: they share a parent and exclude each other, so
    // choosing either one toggles this one.
    connect(matchAll_, &QRadioButton::toggled, this, [this](bool on) { host_.Options().SetBool("MatchAll", on); });
    // An index of -1 means that nothing is selected, and is not stored.
    connect(range_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) host_.Options().SetInt("YearRange", index);
    });
    // The browser losing the focus ends the animation, as a finished page does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Moving the focus between widgets within the browser does not count; it has to go from
        // inside to outside while the animation runs.
        if (browser_ && IsAnimating() && IsInside(old, browser_) && !IsInside(now, browser_)) PageFinished();
    });
    UpdateEnables();
}

TInternetTab::~TInternetTab() = default;

// Returns the browser, creating it on the first call, or null if that failed. browserFailed_
// prevents another attempt, so callers can call this freely but have to check the result.
QWebEngineView* TInternetTab::EnsureBrowser()
{
    if (browser_ || browserFailed_) return browser_;
    try {
        browser_ = new QWebEngineView(browserPlace_);
    } catch (const std::exception&) {
        browser_ = nullptr;
    }
    if (!browser_) {
        // Set before UpdateEnables, which reads it to tell whether there is a browser to search
        // with.
        browserFailed_ = true;
        browserArea_->setCurrentWidget(browserError_);
        UpdateEnables();
        return nullptr;
    }
    browserPlace_->layout()->addWidget(browser_);
    // The success flag is ignored: a failed load ends the animation just as a good one does.
    connect(browser_, &QWebEngineView::loadFinished, this, [this](bool) { PageFinished(); });
    connect(browser_, &QWebEngineView::urlChanged, this, [this] { UpdateEnables(); });
    // The page's own Back and Forward actions change when the history does, and that is what keeps
    // this tab's two buttons in step with it.
    for (QWebEnginePage::WebAction action : {QWebEnginePage::Back, QWebEnginePage::Forward})
        connect(browser_->pageAction(action), &QAction::changed, this, [this] { UpdateEnables(); });
    UpdateEnables();
    return browser_;
}

// The base class has to store the collection first, since UpdateEnables looks at collection_.
void TInternetTab::SetCollection(WABSCollection* collection)
{
    TViewPage::SetCollection(collection);
    UpdateEnables();
}

// Creates the browser if need be, then copies the active individual's names and year into the
// form, replacing whatever was typed there. With no file, no individual or nothing to fill in, the
// fields stay as they are and no quick help is shown.
void TInternetTab::Rebuild()
{
    EnsureBrowser();
    UpdateEnables();
    const int ind = host_.GetActiveIndividual();
    if (!collection_ || ind < 1) return;
    WInternetForm form;
    if (!FillInternetForm(collection_, ind, useYear_->isChecked(), form)) return;
    given_->setText(FromCoreText(form.GivenNames));
    surname_->setText(FromCoreText(form.Surname));
    year_->setText(FromCoreText(form.Year));
    host_.ShowQuickHelp(11);
}

// Reads the widgets rather than the collection, so a search uses the names and year as the user
// has edited them.
WInternetForm TInternetTab::Form() const
{
    WInternetForm form;
    form.GivenNames = ToCoreText(given_->text());
    form.Surname = ToCoreText(surname_->text());
    form.Year = ToCoreText(year_->text());
    form.YearRange = range_->currentIndex();
    form.UseYear = useYear_->isChecked();
    form.MatchAll = matchAll_->isChecked();
    return form;
}

QString TInternetTab::SiteHost(const WSearchSiteInfo& info) const
{
    std::string host = host_.Options().GetText(info.SettingKey);
    if (host.empty()) {
        // A blanked setting falls back to the site's usual address.
        for (const WOptionEntry& entry : WOptions::Entries())
            if (std::string_view(entry.Key) == info.SettingKey) host = entry.Default;
    }
    return FromCoreText(host);
}

// Builds the address a click on the site's button would open, without opening it. The host comes
// from the options and the rest from the form as it stands now.
QString TInternetTab::SearchAddress(WSearchSite site) const
{
    const WSearchSiteInfo& info = SearchSiteInfo(site);
    return FromCoreText(BuildSearchUrl(site, ToCoreText(SiteHost(info)), Form()));
}

// Returns null for a site that is not in SearchSites().
QPushButton* TInternetTab::SiteButton(WSearchSite site) const
{
    for (std::size_t i = 0; i < SearchSites().size(); ++i)
        if (SearchSites()[i].Site == site) return siteButtons_[i];
    return nullptr;
}

void TInternetTab::Search(WSearchSite site)
{
    // Keeps a call that does not come from an enabled button from searching without a file or an
    // individual.
    if (!collection_ || host_.GetActiveIndividual() < 1) return;
    // The addresses are built from encoded names: StrictMode keeps them as built.
    const QUrl address(SearchAddress(site), QUrl::StrictMode);
    for (QPushButton* button : siteButtons_) {
        QFont font = button->font();
        // Bold marks the site searched last; every other button returns to normal weight in the
        // same pass.
        font.setBold(button == SiteButton(site));
        button->setFont(font);
    }
    OpenAddress(address);
}

void TInternetTab::OpenAddress(const QUrl& address)
{
    // When the browser could not be created, its error text already fills the browser area, so
    // nothing more is reported here.
    if (!EnsureBrowser()) return;
    // Started before the load, so that the loadFinished signal that ends it comes afterwards.
    StartAnimation();
    browser_->setUrl(address);
    UpdateEnables();
}

void TInternetTab::Back()
{
    // Without the history check the animation would start with no page load to end it; Forward
    // checks for the same reason.
    if (!browser_ || !browser_->history()->canGoBack()) return;
    StartAnimation();
    browser_->back();
}

void TInternetTab::Forward()
{
    if (!browser_ || !browser_->history()->canGoForward()) return;
    StartAnimation();
    browser_->forward();
}

void TInternetTab::Stop()
{
    if (browser_) browser_->stop();
    // Ends the animation directly instead of waiting for the browser to report the stopped load.
    StopAnimation();
}

// Shared end point for a finished load and for the browser losing the focus.
void TInternetTab::PageFinished() { StopAnimation(); }

// Passes the page now shown to the user's default browser. Nothing happens before a browser exists
// or while it has no address.
void TInternetTab::StartBrowser()
{
    if (!browser_) return;
    const QUrl address = browser_->url();
    if (address.isEmpty()) return;
    // The check is made on the fully encoded text. An address that is not a web address gets a
    // message and never reaches openUrl_, which could otherwise start some other program
    // registered for its scheme.
    if (!IsWebAddress(ToCoreText(address.toString(QUrl::FullyEncoded)))) {
        Message(QString::fromLatin1(kNotAWebPage));
        return;
    }
    if (!openUrl_(address)) Message(QString::fromLatin1(kStartBrowserFailed));
}

void TInternetTab::Message(const QString& text) { showMessage_(text); }

// Stores the choice, then rebuilds so that the year can be filled in again when it is switched on.
// The rebuild also resets the name fields to the active individual's, so edits made there are
// lost.
void TInternetTab::UseYearToggled(bool on)
{
    host_.Options().SetBool("UseYear", on);
    year_->setEnabled(on);
    range_->setEnabled(on);
    if (!on) year_->clear();
    Rebuild();
}

void TInternetTab::StartAnimation()
{
    progress_->setValue(0);
    progress_->show();
    progressTimer_.start();
    // Runs last so that the buttons, Stop above all, reflect the animation that has just begun.
    UpdateEnables();
}

void TInternetTab::StopAnimation()
{
    progressTimer_.stop();
    progress_->hide();
    UpdateEnables();
}

void TInternetTab::ProgressTick()
{
    // The bar shows activity, not real progress. It climbs 0, 5, 10 up to 100; the next step would
    // be 105, so it goes back to 0.
    const int next = progress_->value() + 5;
    progress_->setValue(next > 100 ? 0 : next);
}

// Collects the facts, leaves the rules to ComputeInternetEnables and applies the answer. It never
// creates the browser, so EnsureBrowser can call it without recursion.
void TInternetTab::UpdateEnables()
{
    WInternetFacts facts;
    facts.HasFile = collection_ != nullptr;
    facts.HasActiveIndividual = host_.GetActiveIndividual() > 0;
    // True until creation has failed, so a browser that merely does not exist yet counts as
    // available; Search creates it when needed.
    facts.HasBrowser = !browserFailed_;
    facts.Animating = IsAnimating();
    // Without a browser the history and address facts keep the defaults of WInternetFacts.
    if (browser_) {
        facts.CanGoBack = browser_->history()->canGoBack();
        facts.CanGoForward = browser_->history()->canGoForward();
        const QUrl url = browser_->url();
        // The blank start page is not an address worth passing to the default browser.
        facts.HasCurrentAddress = !url.isEmpty() && url != QUrl(QStringLiteral("about:blank"));
    }
    const WInternetEnables e = ComputeInternetEnables(facts);
    for (QPushButton* button : siteButtons_) button->setEnabled(e.SiteButtons);
    back_->setEnabled(e.Back);
    forward_->setEnabled(e.Forward);
    stop_->setEnabled(e.Stop);
    startBrowser_->setEnabled(e.StartBrowser);
    QFont stopFont = stop_->font();
    // Stop turns bold and red while it can be used, and both have to be undone when it cannot,
    // because the font and palette stay on the button between calls.
    stopFont.setBold(e.Stop);
    stop_->setFont(stopFont);
    if (e.Stop) {
        QPalette red = stop_->palette();
        red.setColor(QPalette::ButtonText, Qt::red);
        stop_->setPalette(red);
    } else {
        stop_->setPalette(QPalette());  // the style's own text colour
    }
}

} // namespace kinloom
