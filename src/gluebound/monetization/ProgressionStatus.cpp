/*
 * Turns a progression stage into its fixed English word; a value outside the enumeration also
 * reads as "Start".
 */
#include "gluebound/monetization/ProgressionStatus.h"

namespace gluebound {

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    case ProgressionStatus::Start: break;
  }
  return "Start";
}

}  // namespace gluebound
