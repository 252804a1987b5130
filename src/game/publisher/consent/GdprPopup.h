#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// The kit's privacy notice. Its release windows link to the pages that the remote document names; its test windows
/// serve until there are any. Each comes with an accept button or, once the player has accepted, a close button.
class GdprPopup final : public Component {
public:
    static void Describe(Schema<GdprPopup>& schema);

    /// Where a consent law applies, the platform's own form is shown instead.
    static void ShowPopup();
    static bool HasConsent();

    void ClickAccept();
    void Close();
    /// Takes an address, or the key of one.
    void OpenURL(const std::string& url);

private:
    static GdprPopup& Instance();
    /// Whether the texts give both pages' addresses, so that the notice can link to them.
    static bool IsReleaseWindow();
    void ShowPopupInternal();
    void SwitchReleaseTestWindow();

    Ref<SceneObject> _releaseWindowWithAccept;
    Ref<SceneObject> _releaseWindowWithClose;
    Ref<SceneObject> _testWindowWithAccept;
    Ref<SceneObject> _testWindowWithClose;
    Ref<SceneObject> _links;  ///< Hidden while the links lead nowhere.
};

}  // namespace fernwick
