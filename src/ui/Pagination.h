#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Toggle.h"

// Tells which of its children's toggles is on (page dots, a choice of menus). Game singleton.
class Pagination : public platform::Component {
public:
    static platform::Ref<Pagination> instance;

    std::vector<platform::Ref<platform::Toggle>> m_Menus;  // the children's toggles, in child order
    int m_MenuIndex = 0;
    int count = 0;

    void OnMenuChanged();           // the last toggle that is on is selected; none on keeps the selection
    int GetSelectedMenu() const { return m_MenuIndex; }

    void Awake() override;
    void Start() override;  // a child without a toggle is left out, with a warning
};
