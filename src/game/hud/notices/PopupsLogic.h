#pragma once

#include "game/hud/notices/PopupBase.h"

namespace fernwick {

/// Knows the notices below its object.
class PopupsLogic final : public Component {
public:
    static void Describe(Schema<PopupsLogic>& schema);

    /// The first of that class, or null.
    template <class T>
    Ref<T> GetPopup() const {
        for (const Ref<PopupBase>& popup : _popups) {
            if (const Ref<T> match = popup.As<T>()) return match;
        }
        return nullptr;
    }

private:
    void Awake() override;

    std::vector<Ref<PopupBase>> _popups;
};

}  // namespace fernwick
