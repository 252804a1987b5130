#pragma once

#include <algorithm>

#include "engine/scene/Component.h"

namespace engine {

/// A component that binds services in its object's container. All installers that are loaded together run, in
/// hierarchy order, before anything is injected.
class Installer : public Component {
protected:
    friend class World;

    virtual void InstallBindings(Container& services) = 0;
};

/// A setting's name as a template argument: `Binds<"vignette", Vignette>`.
template <size_t Size>
struct SettingName {
    constexpr SettingName(const char (&text)[Size]) { std::copy_n(text, Size, chars); }  // NOLINT: from a literal
    constexpr std::string_view View() const { return {chars, Size - 1}; }

    char chars[Size];
};

/// One setting of a `ComponentsInstaller`: the scene component that it names, which content must give.
template <SettingName Name, class T>
struct Binds {
    Ref<T> component;
};

/// An installer that does nothing but bind the scene components that its settings name, each as its own type and
/// in the order listed. A feature's installer is then one line:
///
///     class VignetteInstaller final : public ComponentsInstaller<VignetteInstaller, Binds<"vignette", Vignette>> {};
///
/// An installer that binds anything else, or under another type, writes its own `InstallBindings`.
template <class Self, class... Settings>
class ComponentsInstaller : public Installer, public Settings... {
public:
    static void Describe(Schema<Self>& schema) { (Require(schema, static_cast<Settings*>(nullptr)), ...); }

private:
    template <SettingName Name, class T>
    static void Require(Schema<Self>& schema, Binds<Name, T>*) {
        schema.Required(Name.View(), &Binds<Name, T>::component);
    }

    void InstallBindings(Container& services) final { (services.Bind(Settings::component), ...); }

    /// Never run: naming the class's description here, where the compiler has to look at it to check the assertion
    /// below, is what makes each installer known to content without a `Describe` of its own.
    static constexpr bool Described() {
        if (std::is_constant_evaluated()) return true;
        return &TypeOf<Self> != nullptr;
    }
    static_assert(Described());
};

}  // namespace engine
