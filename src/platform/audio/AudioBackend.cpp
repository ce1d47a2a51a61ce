/*
 * Draws voice ids from one process-wide counter, incremented before use so that 0 is not handed
 * out first.
 */
#include "platform/audio/AudioBackend.h"

namespace gb {

VoiceId AudioBackend::NewVoiceId() {
  static VoiceId last = 0;
  return ++last;
}

}  // namespace gb
