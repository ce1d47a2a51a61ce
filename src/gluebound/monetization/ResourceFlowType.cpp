/*
 * Names a flow direction; a value other than Sink reads as "Source".
 */
#include "gluebound/monetization/ResourceFlowType.h"

namespace gluebound {

const char* ToString(ResourceFlowType flow) { return flow == ResourceFlowType::Sink ? "Sink" : "Source"; }

}  // namespace gluebound
