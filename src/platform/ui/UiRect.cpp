/*
 * Registers the rectangle component with the type registry as "UiRect" during static
 * initialisation, binding its six public fields by name; the resolved screen rectangle is not
 * among them.
 */
#include "platform/ui/UiRect.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered = RegisterType<UiRect>("UiRect")
                            .Field("anchorMin", &UiRect::anchorMin)
                            .Field("anchorMax", &UiRect::anchorMax)
                            .Field("pivot", &UiRect::pivot)
                            .Field("anchoredPosition", &UiRect::anchoredPosition)
                            .Field("sizeDelta", &UiRect::sizeDelta)
                            .Field("ignoreSafeArea", &UiRect::ignoreSafeArea);
}  // namespace
}  // namespace gb
