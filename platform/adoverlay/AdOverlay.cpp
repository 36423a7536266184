/*
 * Draws simulated ads over the game from interface objects built in code: a full-screen card,
 * banner strips and a debug list. InstallAdOverlay() makes the component, builds its canvases and
 * gives the ad source an OverlayHook, through which shown, closed and banner events reach the
 * overlay. Rewards, clicks and close requests go back through source_, which is locked for each
 * use. Update() runs the clocks of the showing ad; showing_, shownFor_ and closeVisible_ decide
 * when a reward is granted and when a press on close counts. Build() must run before events
 * arrive, since the handlers use the objects it stores.
 */
#include "platform/adoverlay/AdOverlay.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::adoverlay {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Canvas;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using mediation::AdFormat;
using mediation::BannerPosition;

constexpr Color INK = Color::FromHex(0x1E2633);
constexpr Color GO_GREEN = Color::FromHex(0x27AE60);
constexpr Color BADGE_YELLOW = Color::FromHex(0xFFD23F);
constexpr Color SCRIM = Color(0, 0, 0, 0.55f);
constexpr int DEBUGGER_ROWS = 12;  // the ad units' part
constexpr int DIAGNOSTICS_ROWS = 32;
// Build() makes this many text rows and RefreshDebugger() fills them, with each part clipped to
// its own share, so 12 + 32 = 44 rows suffice.
constexpr int DEBUGGER_ALL_ROWS = DEBUGGER_ROWS + DIAGNOSTICS_ROWS;
constexpr float DEBUGGER_ROW_HEIGHT = 44;
// Below the title, within the 1280-unit reference height under the panel's top at -140.
constexpr float DEBUGGER_LIST_HEIGHT = 1020;

// Made-up products for the house ads; the art is shapes in their colours.
struct HouseAd {
    const char* name;
    const char* tagline;
    unsigned background;
    unsigned art;
    // One colour for each of the five dots that Build() makes; OnFullscreenShown() pairs them by
    // index, so both counts must change together.
    unsigned shapes[5];
};

constexpr HouseAd HOUSE_ADS[] = {
    {"Sprinkle Harbor",
     "Match cakes, build a seaside\nbakery town!",
     0xFF7EB3,
     0xFFE3EE,
     {0xEB5757, 0xF2994A, 0xE86FB5, 0x2F80ED, 0x27AE60}},
    {"Rocket Garden",
     "Grow tiny rockets and\nlaunch them to the moon!",
     0x4FB4F0,
     0xDDF1FF,
     {0x2F80ED, 0xF2994A, 0x27AE60, 0xEB5757, 0xFFD23F}},
};
// Taken from the array, so a new entry joins the full-screen rotation by itself. Banners use entry
// 1, so the array needs at least two.
constexpr int HOUSE_AD_COUNT = static_cast<int>(std::size(HOUSE_ADS));

// Layout values for a RectTransform. The size is added to the span between the anchors: with equal
// anchors it is the real size, with stretched ones a difference, so a width of -48 means 48 units
// narrower than the parent.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};
};

// Anchors and pivot are the same point, so the offset runs between matching corners: {1, 1} with
// {-24, -24} sets the top right corner 24 units in from the parent's.
Place At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}
// Anchors at opposite corners and a zero size difference give exactly the parent's rectangle.
Place Fill() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

// The transform is set up first and handed over to the world with the new object, which leaves the
// caller a plain, non-owning pointer. A null parent means that no parent is set.
GameObject* Node(engine::World& world, const std::string& name, GameObject* parent, const Place& p) {
    auto rt = std::make_unique<RectTransform>();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    GameObject* go = world.CreateObject(name, std::move(rt));
    if (parent) go->transform->SetParent(parent->transform, false);
    return go;
}

// A radius of half the size turns a square into a disc, as with the 420-unit bubbles and their
// radius of 210.
Image* Panel(engine::World& world, const std::string& name, GameObject* parent, const Place& p, Color color,
             float radius = 0, float softness = 0) {
    auto* image = Node(world, name, parent, p)->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->softness = softness;
    return image;
}

// Best fit may shrink the text down to half the asked size, so a label of size 54 goes no lower
// than 27.
Text* Label(engine::World& world, const std::string& name, GameObject* parent, const Place& p,
            const std::string& text, float size, Color color, bool outline = false,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = Node(world, name, parent, p)->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->outline = outline;
    label->alignment = alignment;
    label->bestFit = true;
    label->minFontSize = size * 0.5f;
    return label;
}

GameObject* RootCanvas(engine::World& world, const std::string& name, GameObject* parent, int order) {
    GameObject* go = Node(world, name, parent, Fill());
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
}

// The result serves as both anchors and the pivot. BottomCenter leaves the switch and shares the
// last return with values outside the enum.
Vector2 BannerAnchor(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return {0, 1};
        case BannerPosition::TopCenter:
            return {0.5f, 1};
        case BannerPosition::TopRight:
            return {1, 1};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::CenterLeft:
            return {0, 0.5f};
        case BannerPosition::CenterRight:
            return {1, 0.5f};
        case BannerPosition::BottomLeft:
            return {0, 0};
        case BannerPosition::BottomCenter:
            break;
        case BannerPosition::BottomRight:
            return {1, 0};
    }
    return {0.5f, 0};
}

const char* FormatName(const std::optional<AdFormat>& format) {
    if (!format) return "(unused)";
    switch (*format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            break;
    }
    return "Banner";
}

Color DiagnosticsColor(mediation::DiagnosticsState state) {
    switch (state) {
        case mediation::DiagnosticsState::Ok:
            return Color::FromHex(0x6FE39B);
        case mediation::DiagnosticsState::Warn:
            return BADGE_YELLOW;
        case mediation::DiagnosticsState::Fail:
            return Color::FromHex(0xFF8A80);
        case mediation::DiagnosticsState::Pending:
            return Color::FromHex(0xC9D1DC);
        case mediation::DiagnosticsState::Heading:
            break;
    }
    return Color::White();
}

// Keeps the first `limit` rows, the last of them saying how many more there were.
void Clip(std::vector<std::pair<std::string, Color>>& rows, std::size_t from, int limit) {
    const int count = static_cast<int>(rows.size() - from);
    if (count <= limit) return;
    // The notice takes one of the allowed rows, hence the + 1: 15 rows with a limit of 12 keep 11
    // and report 4 more.
    const int hidden = count - limit + 1;
    rows.resize(from + static_cast<std::size_t>(limit - 1));
    rows.emplace_back("... and " + std::to_string(hidden) + " more", Color::White());
}

Color StateColor(mediation::AdUnitState state) {
    switch (state) {
        case mediation::AdUnitState::Loaded:
            return Color::FromHex(0x6FE39B);
        case mediation::AdUnitState::Showing:
            return BADGE_YELLOW;
        case mediation::AdUnitState::Failed:
            return Color::FromHex(0xFF8A80);
        default:
            break;
    }
    return Color::FromHex(0xC9D1DC);
}

}  // namespace

// Held by the stand-in, which may outlive the presenter's objects: a destroyed presenter is skipped.
class OverlayHook final : public mediation::DisplayHook {
public:
    explicit OverlayHook(AdOverlay* overlay) : overlay_(overlay) {}

    void FullscreenShown(AdFormat format, const mediation::AdInfo& ad) override {
        if (AdOverlay* o = overlay_.Get()) o->OnFullscreenShown(format, ad);
    }
    void FullscreenClosed(AdFormat, const mediation::AdInfo&) override {
        if (AdOverlay* o = overlay_.Get()) o->OnFullscreenClosed();
    }
    void BannerChanged(const std::string& adUnitId, const mediation::BannerView& view) override {
        if (AdOverlay* o = overlay_.Get())
            o->OnBannerChanged(adUnitId, view.created, view.created && view.shown && view.loaded,
                               view.position);
    }
    void DebuggerShown() override {
        if (AdOverlay* o = overlay_.Get()) o->ToggleDebugger();
    }
    // Asked under the stand-in's lock, possibly off the main thread: no object lookup here.
    bool ClosesFullscreenAds() const override { return alive.load(); }

    // Cleared by OnDestroy(); atomic because it may be read on another thread while the main
    // thread writes it.
    std::atomic<bool> alive{true};

private:
    engine::Ref<AdOverlay> overlay_;
};

// The options must be in place before Build() reads the sorting order, and the hook goes to the
// source last, so its events meet finished objects. With a null source the overlay is built but
// receives no events.
AdOverlay* InstallAdOverlay(engine::World& world, const std::shared_ptr<mediation::AdDisplaySource>& source,
                            AdOverlayOptions options) {
    GameObject* root = world.CreateObject("AdOverlay");
    world.DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->source_ = source;
    overlay->options_ = options;
    overlay->Build();
    overlay->hook_ = std::make_shared<OverlayHook>(overlay);
    if (source) source->SetDisplayHook(overlay->hook_);
    return overlay;
}

void AdOverlay::OnDestroy() {
    if (hook_) hook_->alive = false;
}

// Makes the canvases, the card and the debugger rows once; the handlers later show, recolour and
// resize them. Needs a current world. The sorting orders rise by 10, so the full-screen ad lies
// over the banners and the debugger over both.
void AdOverlay::Build() {
    engine::World& world = *engine::World::Current();
    GameObject* self = gameObject;

    // ---- banner canvas: slots are made per ad unit when created ----
    bannerCanvas_ = RootCanvas(world, "AdBannerCanvas", self, options_.sortingOrder);

    // ---- full-screen ad ----
    GameObject* full = RootCanvas(world, "AdFullscreenCanvas", self, options_.sortingOrder + 10);
    fullscreenCanvas_ = full;
    // Catches every press so none reaches the game while the ad is up.
    Image* blocker = Panel(world, "Blocker", full, Fill(), Color::FromHex(HOUSE_ADS[0].background));
    blocker_ = blocker->gameObject;
    GameObject* back = blocker->gameObject;
    for (int i = 0; i < 3; ++i)
        Panel(world, "Bubble" + std::to_string(i), back,
              At({i == 1 ? 1.0f : 0.0f, i == 2 ? 0.15f : 0.85f}, {i == 1 ? -40.0f : 60.0f, 0}, {420, 420}),
              Color(1, 1, 1, 0.16f), 210);

    // Against the card this is 16 units wider, 8 taller and 14 lower, so it reaches out 8 units at
    // each side and 18 below.
    Panel(world, "CardShadow", back, At({0.5f, 0.5f}, {0, -34}, {616, 868}), Color(0, 0, 0, 0.28f), 40, 26);
    Image* card = Panel(world, "Card", back, At({0.5f, 0.5f}, {0, -20}, {600, 860}), Color::White(), 36);
    GameObject* c = card->gameObject;
    Image* art = Panel(world, "Art", c, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {540, 400}},
                       Color::FromHex(HOUSE_ADS[0].art), 28);
    // Five round sweets over a wave: enough to read as a game's key art at a glance.
    const Vector2 spots[5] = {{-150, 40}, {-20, 90}, {130, 50}, {-80, -70}, {90, -60}};
    const float sizes[5] = {150, 120, 140, 110, 130};
    for (int i = 0; i < 5; ++i) {
        Image* dot = Panel(world, "Shape" + std::to_string(i), art->gameObject,
                           At({0.5f, 0.5f}, spots[i], {sizes[i], sizes[i]}),
                           Color::FromHex(HOUSE_ADS[0].shapes[i]), sizes[i] / 2);
        Panel(world, "Shine", dot->gameObject, At({0.3f, 0.7f}, {0, 0}, {sizes[i] * 0.28f, sizes[i] * 0.28f}),
              Color(1, 1, 1, 0.55f), sizes[i] * 0.14f);
        // Stored in index order, because the colours of a house ad are matched to the dots by
        // position.
        shapes_.push_back(dot);
    }
    art_ = art;
    Panel(world, "Wave", art->gameObject, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 70}}, Color(1, 1, 1, 0.6f),
          28);
    productText_ =
        Label(world, "Product", c, At({0.5f, 1}, {0, -470}, {540, 70}), HOUSE_ADS[0].name, 54, INK);
    taglineText_ = Label(world, "Tagline", c, At({0.5f, 1}, {0, -548}, {540, 90}), HOUSE_ADS[0].tagline, 30,
                         Color::FromHex(0x5A6472));
    Label(world, "Rating", c, At({0.5f, 1}, {0, -646}, {540, 36}), "4.8 rating  |  Free to play", 24,
          Color::FromHex(0x8A94A3));
    Image* cta = Panel(world, "CallToAction", c, At({0.5f, 0}, {0, 56}, {460, 110}), GO_GREEN, 55);
    cta->gameObject->AddComponent<Button>()->onClick.Add([this] { PressCallToAction(); });
    Label(world, "Label", cta->gameObject, Fill(), "PLAY FREE", 46, Color::White(), true);
    callToAction_ = cta->gameObject;
    Image* track =
        Panel(world, "Progress", c, At({0.5f, 0}, {0, 26}, {460, 14}), Color::FromHex(0xE3E8EF), 7);
    progressTrack_ = track->gameObject;
    // Hangs on the track's left end with no width; RefreshCountdown() widens it up to 460, which
    // must match the track's width.
    Image* fill = Panel(world, "Fill", track->gameObject, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}},
                        Color::FromHex(0xF2994A), 7);
    progressFill_ = dynamic_cast<RectTransform*>(fill->transform);

    Image* badge = Panel(world, "AdBadge", back, At({0, 1}, {24, -24}, {84, 48}), BADGE_YELLOW, 10);
    Label(world, "Label", badge->gameObject, Fill(), "AD", 30, INK);
    Image* pill = Panel(world, "Countdown", back, At({0.5f, 1}, {0, -24}, {340, 64}), SCRIM, 32);
    countdownPill_ = pill->gameObject;
    countdownText_ = Label(world, "Label", pill->gameObject, Fill(), "", 32, Color::White());
    Image* close = Panel(world, "Close", back, At({1, 1}, {-24, -24}, {88, 88}), SCRIM, 44);
    close->gameObject->AddComponent<Button>()->onClick.Add([this] { PressClose(); });
    Label(world, "Label", close->gameObject, Fill(), "X", 44, Color::White());
    closeButton_ = close->gameObject;
    full->SetActive(false);

    // ---- mediation debugger ----
    GameObject* dbg = RootCanvas(world, "AdDebuggerCanvas", self, options_.sortingOrder + 20);
    debuggerCanvas_ = dbg;
    Image* panel = Panel(world, "Panel", dbg, At({0.5f, 1}, {0, -140}, {680, 200}),
                         Color(0.118f, 0.149f, 0.2f, 0.94f), 24);
    Label(world, "Title", panel->gameObject, {{0, 1}, {1, 1}, {0.5f, 1}, {-28, -16}, {-104, 56}},
          "Mediation Debugger", 36, Color::White(), false, TextAnchor::MiddleLeft);
    Image* shut =
        Panel(world, "Close", panel->gameObject, At({1, 1}, {-14, -14}, {60, 60}), Color(1, 1, 1, 0.15f), 30);
    shut->gameObject->AddComponent<Button>()->onClick.Add([this] { ToggleDebugger(); });
    Label(world, "Label", shut->gameObject, Fill(), "X", 32, Color::White());
    for (int i = 0; i < DEBUGGER_ALL_ROWS; ++i) {
        Text* row =
            Label(world, "Row" + std::to_string(i), panel->gameObject,
                  {{0, 1}, {1, 1}, {0.5f, 1}, {0, -84 - DEBUGGER_ROW_HEIGHT * i}, {-48, DEBUGGER_ROW_HEIGHT}},
                  "", 26, Color::White(), false, TextAnchor::MiddleLeft);
        debuggerRows_.push_back(row);
    }
    dbg->SetActive(false);
}

// ---------------------------------------------------------------- full-screen

void AdOverlay::OnFullscreenShown(AdFormat format, const mediation::AdInfo&) {
    // Rewarded ads start on the other product, so the two formats read apart.
    const int pick = houseAd_++ + (format == AdFormat::Rewarded ? 1 : 0);
    // With the counter at 0 an interstitial gets entry 0 and a rewarded ad entry 1; with the
    // counter at 1 they get entries 1 and 0, since 2 % 2 is 0.
    const HouseAd& house = HOUSE_ADS[pick % HOUSE_AD_COUNT];
    showing_ = format;
    shownFor_ = 0;
    closeShownFor_ = 0;
    closeVisible_ = false;
    blocker_->GetComponent<Image>()->color = Color::FromHex(house.background);
    productText_->text = house.name;
    taglineText_->text = house.tagline;
    art_->color = Color::FromHex(house.art);
    for (int i = 0; i < static_cast<int>(shapes_.size()); ++i)
        shapes_[i]->color = Color::FromHex(house.shapes[i]);
    const bool rewarded = format == AdFormat::Rewarded;
    countdownPill_->SetActive(rewarded);
    progressTrack_->SetActive(rewarded);
    closeButton_->SetActive(false);
    fullscreenCanvas_->SetActive(true);
    // Comes after showing_ and the timers are set, so the ad opens with the full countdown; for
    // other formats the call does nothing.
    RefreshCountdown();
}

// Reached from the source's close event, or from PressClose() when no source takes the request.
// Clearing showing_ also stops the timers in Update() and empties the ad queries.
void AdOverlay::OnFullscreenClosed() {
    showing_.reset();
    closeVisible_ = false;
    if (fullscreenCanvas_) fullscreenCanvas_->SetActive(false);
}

void AdOverlay::ShowCloseButton() {
    closeVisible_ = true;
    closeShownFor_ = 0;
    closeButton_->SetActive(true);
}

void AdOverlay::RefreshCountdown() {
    // An empty optional differs from Rewarded too, so the call also ends here when no ad is up.
    if (showing_ != AdFormat::Rewarded) return;
    // Keeps the division below from a zero total when the reward time is set to 0.
    const double total = std::max(options_.rewardSeconds, 1e-6);
    if (closeVisible_) {
        countdownText_->text = "Reward earned!";
        countdownPill_->GetComponent<Image>()->color = GO_GREEN;
    } else {
        // Rounded up, so 4.2 seconds left reads as 5 and the text does not reach 0 before the time
        // is over.
        countdownText_->text =
            "Reward in " + std::to_string(static_cast<int>(std::ceil(SecondsLeft()))) + "…";
        countdownPill_->GetComponent<Image>()->color = SCRIM;
    }
    // With 5 reward seconds and 2 gone, the bar is 460 * 0.4 = 184 units wide.
    progressFill_->sizeDelta.x = static_cast<float>(460.0 * std::clamp(shownFor_ / total, 0.0, 1.0));
}

void AdOverlay::Update() {
    engine::World* world = engine::World::Current();
    // Unscaled time keeps the ad running while the game's time scale is 0.
    const double dt = world ? world->time.unscaledDeltaTime : 0;
    if (showing_) {
        shownFor_ += dt;
        // Once the close button is up this branch comes first, so the reward branch below is not
        // entered again for that ad.
        if (closeVisible_) {
            closeShownFor_ += dt;
            // Zero or a negative setting turns auto-close off. It takes the same path as a press.
            if (options_.autoCloseSeconds > 0 && closeShownFor_ >= options_.autoCloseSeconds) PressClose();
        } else if (*showing_ == AdFormat::Rewarded && shownFor_ >= options_.rewardSeconds) {
            if (auto source = source_.lock()) source->GrantReward();
            if (showing_) ShowCloseButton();  // a reward handler may have closed the ad
        } else if (*showing_ != AdFormat::Rewarded && shownFor_ >= options_.closeDelaySeconds) {
            ShowCloseButton();
        }
        RefreshCountdown();
    }
    if (debuggerVisible_) RefreshDebugger();
}

bool AdOverlay::PressClose() {
    if (!showing_ || !closeVisible_) return false;
    // The reward, if earned, was granted when the countdown ended.
    auto source = source_.lock();
    // Only when the source is gone or declines does the overlay hide the ad itself; otherwise
    // hiding is left to the close event.
    if (!source || !source->CloseFullscreenAd(false)) OnFullscreenClosed();
    return true;
}

// Works from the ad's first moment, before the close button is up, and gives false without an ad
// or a source.
bool AdOverlay::PressCallToAction() {
    auto source = source_.lock();
    return showing_ && source && source->ClickFullscreenAd();
}

std::optional<AdFormat> AdOverlay::FullscreenFormat() const {
    return showing_;
}

bool AdOverlay::CloseVisible() const {
    return showing_ && closeVisible_;
}

double AdOverlay::SecondsLeft() const {
    if (!showing_ || closeVisible_) return 0;
    // Each format waits for its own limit: a rewarded ad of 30 seconds shown for 12.5 has 17.5
    // left.
    double limit = *showing_ == AdFormat::Rewarded ? options_.rewardSeconds : options_.closeDelaySeconds;
    return std::max(0.0, limit - shownFor_);
}

std::string AdOverlay::CountdownText() const {
    return showing_ == AdFormat::Rewarded ? countdownText_->text : std::string();
}

std::string AdOverlay::ProductName() const {
    return showing_ ? productText_->text : std::string();
}

// An object that is gone, hidden by itself or by a parent, or without a RectTransform gives a
// default rectangle, so callers need no check of their own.
engine::ui::UiRect AdOverlay::ScreenRectOf(const engine::Ref<GameObject>& go) {
    GameObject* g = go.Get();
    if (!g || !g->ActiveInHierarchy()) return {};
    auto* rt = dynamic_cast<RectTransform*>(g->transform);
    return rt ? rt->ScreenRect() : engine::ui::UiRect{};
}

engine::ui::UiRect AdOverlay::FullscreenScreenRect() const {
    return ScreenRectOf(blocker_);
}
engine::ui::UiRect AdOverlay::CloseScreenRect() const {
    return ScreenRectOf(closeButton_);
}
engine::ui::UiRect AdOverlay::CallToActionScreenRect() const {
    return ScreenRectOf(callToAction_);
}

// ---------------------------------------------------------------- banner

void AdOverlay::OnBannerChanged(const std::string& adUnitId, bool created, bool visible,
                                BannerPosition position) {
    auto it = banners_.find(adUnitId);
    if (!created) {
        if (it == banners_.end()) return;
        if (GameObject* go = it->second.root.Get()) {
            // Hidden first, so it is off the screen whenever the world gets round to destroying
            // it.
            go->SetActive(false);
            if (engine::World* world = engine::World::Current()) world->Destroy(go);
        }
        banners_.erase(it);
        return;
    }
    // Also true when the slot is still listed but its object has been destroyed; the strip is then
    // rebuilt and the old slot overwritten.
    if (it == banners_.end() || !it->second.root) {
        engine::World& world = *engine::World::Current();
        const HouseAd& house = HOUSE_ADS[1];
        Image* strip =
            Panel(world, "Banner " + adUnitId, bannerCanvas_.Get(), Place{}, Color::FromHex(0xFFFFFF));
        GameObject* s = strip->gameObject;
        // The id is captured by value, since a click comes after this call's reference has ended.
        s->AddComponent<Button>()->onClick.Add([this, adUnitId] { BannerClicked(adUnitId); });
        Panel(world, "Edge", s, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 4}},
              Color::FromHex(house.background));
        Image* icon =
            Panel(world, "Icon", s, At({0, 0.5f}, {48, 0}, {72, 72}), Color::FromHex(house.background), 18);
        Panel(world, "Dot", icon->gameObject, At({0.5f, 0.5f}, {0, 0}, {40, 40}), Color::FromHex(0xF2994A),
              20);
        // Starts at 136, 16 units past the icon's end at 48 + 72 = 120. With a width 296 less than
        // the strip's it ends 160 before the right edge, 16 short of the GET button.
        Label(world, "Product", s, {{0, 0.5f}, {1, 0.5f}, {0, 0}, {136, 2}, {-296, 40}}, house.name, 30, INK,
              false, TextAnchor::MiddleLeft);
        Label(world, "Tagline", s, {{0, 0.5f}, {1, 0.5f}, {0, 1}, {136, -2}, {-296, 30}},
              "Free - tap to play", 22, Color::FromHex(0x5A6472), false, TextAnchor::MiddleLeft);
        Image* get = Panel(world, "Get", s, At({1, 0.5f}, {-16, 0}, {128, 60}), GO_GREEN, 30);
        Label(world, "Label", get->gameObject, Fill(), "GET", 30, Color::White(), true);
        Image* badge = Panel(world, "AdBadge", s, At({0, 1}, {0, 0}, {40, 24}), BADGE_YELLOW, 4);
        Label(world, "Label", badge->gameObject, Fill(), "AD", 18, INK);
        BannerSlot slot;
        slot.root = s;
        slot.rect = dynamic_cast<RectTransform*>(s->transform);
        it = banners_.insert_or_assign(adUnitId, slot).first;
    }
    // Runs for new and existing strips alike, so a changed position moves the banner without a
    // rebuild. Anchors and pivot coincide, so a zero offset lays it flush with the chosen edge or
    // corner.
    RectTransform* rt = it->second.rect.Get();
    Vector2 anchor = BannerAnchor(position);
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {engine::ui::REFERENCE_RESOLUTION.x, options_.bannerHeight};
    it->second.root->SetActive(visible);
}

void AdOverlay::BannerClicked(const std::string& adUnitId) {
    if (auto source = source_.lock()) source->ClickBanner(adUnitId);
}

engine::ui::UiRect AdOverlay::BannerScreenRect(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? engine::ui::UiRect{} : ScreenRectOf(it->second.root);
}

// ---------------------------------------------------------------- debugger

void AdOverlay::ToggleDebugger() {
    debuggerVisible_ = !debuggerVisible_;
    if (debuggerVisible_) RefreshDebugger();
    if (debuggerCanvas_) debuggerCanvas_->SetActive(debuggerVisible_);
}

void AdOverlay::RefreshDebugger() {
    auto source = source_.lock();
    std::vector<std::pair<std::string, Color>> rows;
    if (!source) {
        rows.emplace_back("No mediation SDK", Color::White());
    } else {
        rows.emplace_back(std::string("SDK ") + (source->IsInitialized() ? "initialized" : "not initialized"),
                          Color::White());
        for (const mediation::AdUnitStatus& s : source->AdUnitStatuses()) {
            std::string line = std::string(FormatName(s.format)) + "  " + s.adUnitId + "  " +
                               std::string(mediation::AdUnitStateLabel(s.state));
            // An error left from an earlier failure is not shown once the unit has moved to
            // another state.
            if (s.state == mediation::AdUnitState::Failed && s.lastError)
                line += " (" + mediation::ErrorCodeName(s.lastError->code) + " " +
                        std::to_string(s.lastError->code) + ")";
            rows.emplace_back(std::move(line), StateColor(s.state));
        }
    }
    // Clipped before the diagnostics are added, so a long list of ad units cannot take their rows.
    Clip(rows, 0, DEBUGGER_ROWS);
    if (source) {
        const std::size_t from = rows.size();
        for (const mediation::DiagnosticsLine& line : source->DiagnosticsLines())
            rows.emplace_back(line.text, DiagnosticsColor(line.state));
        Clip(rows, from, DIAGNOSTICS_ROWS);
    }
    // Rows keep their height until the list would run off the screen, then share what there is.
    const float height =
        std::min(DEBUGGER_ROW_HEIGHT,
                 DEBUGGER_LIST_HEIGHT / static_cast<float>(std::max<std::size_t>(rows.size(), 1)));
    // Walks over the fixed set of row objects, switching off those beyond the text. Up to 23 lines
    // keep the height of 44; a full 44 lines get 1020 / 44, about 23.2 units, and a font size near
    // 13.9.
    for (int i = 0; i < DEBUGGER_ALL_ROWS; ++i) {
        Text* row = debuggerRows_[i].Get();
        const bool used = i < static_cast<int>(rows.size());
        row->gameObject->SetActive(used);
        if (!used) continue;
        row->text = rows[i].first;
        row->color = rows[i].second;
        if (auto* rect = dynamic_cast<RectTransform*>(row->transform)) {
            rect->anchoredPosition.y = -84 - height * static_cast<float>(i);
            rect->sizeDelta.y = height;
        }
        row->fontSize = std::min(26.0f, height * 0.6f);
        row->minFontSize = row->fontSize * 0.5f;
    }
    // The rows' parent is the panel. Its height is 84 above the first row, the rows, and 12 below:
    // 3 rows of 44 give 96 + 132 = 228.
    if (GameObject* panel = debuggerRows_[0]->transform->GetParent()->gameObject)
        dynamic_cast<RectTransform*>(panel->transform)->sizeDelta.y =
            96 + height * static_cast<float>(rows.size());
}

std::vector<std::string> AdOverlay::DebuggerLines() const {
    std::vector<std::string> lines;
    if (!debuggerVisible_) return lines;
    // Reads the row objects, so it gives the texts as displayed, clipping notices included.
    for (const auto& row : debuggerRows_)
        if (row && row->gameObject->ActiveSelf()) lines.push_back(row->text);
    return lines;
}

bool AdOverlay::DebuggerVisible() const {
    return debuggerVisible_;
}

}  // namespace platform::adoverlay
