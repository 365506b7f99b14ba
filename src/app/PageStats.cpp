/*
 * Files each frame time under the name of the page on top, looked up afresh from the live page
 * controller and settings menu at every call, and writes one JSON object per name seen.
 */
#include "app/PageStats.h"

#include "core/menu/PageController.h"
#include "ui/SettingsMenu.h"

namespace app {

namespace {

using KilnCore::Menu::Page;
using KilnCore::Menu::PageController;
using KilnCore::Menu::PageType;

// Shown: on, or turning on or off.
bool IsShown(const PageController& controller, const PageType type) {
    // The first page of the type decides, even if a later one of the same type is active; empty
    // references are skipped.
    for (const platform::Ref<Page>& page : controller.pages)
        if (const Page* p = page.Get(); p && p->type == type) return p->gameObject().ActiveInHierarchy();
    return false;
}

}  // namespace

std::string_view PageStats::Shown() {
    const PageController* controller = PageController::instance.Get();
    if (!controller) return {};
    // The loading page covers everything, the end pages come over the play page, the settings over the menu.
    if (IsShown(*controller, PageType::Loading)) return {};
    if (IsShown(*controller, PageType::WiningPage)) return "win";
    if (IsShown(*controller, PageType::LosePage)) return "lose";
    if (IsShown(*controller, PageType::PlayPage)) return "play";
    if (!IsShown(*controller, PageType::MainMenuPage)) return {};
    const SettingsMenu* settings = SettingsMenu::instance.Get();
    return settings && settings->isExpanded ? "settings" : "menu";
}

void PageStats::AddFrame(const double milliseconds) {
    // The map's keys are views that own no text, so Shown has to keep returning string literals,
    // which outlive the map.
    if (const std::string_view page = Shown(); !page.empty()) pages_[page].AddFrame(milliseconds);
}

std::string PageStats::Json() const {
    std::string json = "\"pages\":{";
    for (const auto& [name, stats] : pages_) {
        // Any last character but the opening brace means an entry is already in.
        if (json.back() != '{') json += ",";
        json.append("\"").append(name).append("\":{").append(stats.Times()).append("}");
    }
    return json + "}";
}

}  // namespace app
