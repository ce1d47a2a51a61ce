#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// Destroys its object `seconds` after it wakes: what an effect template carries so that blasts,
/// debris and sparks go once they are over. Registered as "DestroyAfter".
class DestroyAfter : public gb::Component {
public:
  float seconds = 2;

  void Update() override;

private:
  float _age = 0;
};

}  // namespace gluebound
