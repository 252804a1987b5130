#pragma once

#include "engine/scene/services/Installer.h"
#include "game/messes/scraper/ScrapperCleanablesLogic.h"

namespace fernwick {

/// Where the gum and the chocolate owners are found.
class ScrapperCleanblesManager final : public Component {
public:
    static void Describe(Schema<ScrapperCleanblesManager>& schema);

    const Ref<ScrapperCleanablesLogic>& GumCleanablesLogic() const { return _gumCleanablesLogic; }
    const Ref<ScrapperCleanablesLogic>& ChocolateCleanablesLogic() const { return _chocolateCleanablesLogic; }

private:
    Ref<ScrapperCleanablesLogic> _gumCleanablesLogic;
    Ref<ScrapperCleanablesLogic> _chocolateCleanablesLogic;
};

/// Puts the club's gum and chocolate manager, and their pay, at everybody's disposal.
class ScrapperCleanblesManagerInstaller final : public Installer {
public:
    static void Describe(Schema<ScrapperCleanblesManagerInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<ScrapperCleanblesManager> _cleanablesManager;
};

}  // namespace fernwick
