/*
 * Keeps the index of the selected toggle among its children. Start gathers the toggles,
 * OnMenuChanged rescans them, and GetSelectedMenu returns the result of the last scan rather than
 * looking afresh.
 */
#include "ui/Pagination.h"

#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/scene/Singleton.h"
#include "platform/scene/Transform.h"

platform::Ref<Pagination> Pagination::instance;

void Pagination::Awake() { platform::ClaimGameSingleton(instance, *this); }

void Pagination::Start() {
    m_Menus.clear();
    count = static_cast<int>(transform().ChildCount());
    for (const platform::Transform* child : transform().Children()) {
        if (auto* toggle = child->gameObject().GetComponent<platform::Toggle>())
            m_Menus.emplace_back(*toggle);
        else
            platform::Log::Warning("Pagination: \"" + child->gameObject().Name() + "\" has no Toggle; it is left out");
    }
}

void Pagination::OnMenuChanged() {
    // From here count is the number of toggles, not children: with four children, one lacking a
    // Toggle, it goes from 4 to 3.
    count = static_cast<int>(m_Menus.size());
    for (int i = 0; i < count; ++i)
        if (const platform::Toggle* toggle = m_Menus[static_cast<std::size_t>(i)].Get(); toggle && toggle->isOn)
            m_MenuIndex = i;
}

BOARDCUT_REGISTER_COMPONENT(Pagination, "Pagination") {
    type.Method("OnMenuChanged", &Pagination::OnMenuChanged);
}
