/*
 * Passes an element's changes on to its canvas's tree; without a canvas they are dropped.
 */
#include "engine/ui/UiElement.h"

#include "engine/ui/Canvas.h"

namespace engine {

void UiElement::MarkLookChanged() const {
    if (_canvas) _canvas->_tree.MarkLookChanged();
}

void UiElement::MarkLayoutChanged() const {
    if (_canvas) _canvas->_tree.MarkLayoutChanged();
}

}  // namespace engine
