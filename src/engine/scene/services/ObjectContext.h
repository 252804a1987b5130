#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Gives its object and all below it a container of their own, which the installers among them fill.
class ObjectContext final : public Component {
public:
    static void Describe(Schema<ObjectContext>& schema);

    Container& Services();

private:
    void OnDestroy() override;

    std::unique_ptr<Container> _services;
};

}  // namespace engine
