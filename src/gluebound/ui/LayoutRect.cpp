/*
 * Registers the five layout vectors by name, so that a component such as BannerOffset can in turn
 * expose a whole LayoutRect as one of its own fields.
 */
#include "gluebound/ui/LayoutRect.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<LayoutRect>("LayoutRect")
                            .Field("anchorMin", &LayoutRect::anchorMin)
                            .Field("anchorMax", &LayoutRect::anchorMax)
                            .Field("pivot", &LayoutRect::pivot)
                            .Field("offsetMin", &LayoutRect::offsetMin)
                            .Field("offsetMax", &LayoutRect::offsetMax);

}  // namespace

}  // namespace gluebound
