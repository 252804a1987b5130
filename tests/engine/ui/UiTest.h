#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "support/EngineTest.h"
#include "support/Near.h"
#include "support/input/FakeInput.h"

namespace engine::test {

/// A screen canvas of 1280 x 720 units, which at first are pixels too.
class UiTest : public EngineTest {
protected:
    /// `children` is the inside of a prefab's "children".
    void Build(std::string_view children) {
        canvas = Spawn(fmt::format(R"({{"components": {{"Canvas": {{}}}}, "children": {{{}}}}})", children));
        RunFrames();
    }

    SceneObject& At(std::string_view path) const { return *canvas->Find(path); }
    template <class T>
    T& Get(std::string_view path) const {
        return *At(path).GetComponent<T>();
    }

    /// Left, bottom, right and top, in pixels.
    Vec4 ScreenEdges(std::string_view path) const {
        const Rect rect = Canvas::ScreenRectOf(At(path));
        return Vec4(rect.Min(), rect.Max());
    }

    static void Resize(Vec2i size) {
        FakeInput::Post(ResizeEvent{size});
        RunFrames();
    }

    Ref<SceneObject> canvas;
};

}  // namespace engine::test
