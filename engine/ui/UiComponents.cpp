/*
 * Registers the UI component types one by one; a new UI component needs its own line here to be
 * known to the registry this way.
 */
#include "ui/UiComponents.hpp"

#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/TextLabel.hpp"
#include "ui/UIRaycaster.hpp"

namespace Kiln {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<Button>();
    registry.Register<TextLabel>();
    registry.Register<UIRaycaster>();
}

} // namespace Kiln
