/*
 * Registers the test types and their fields by name while static objects are initialised, before
 * main in an ordinary program. The strings are the names looked up at run time, so renaming a
 * member leaves them unchanged unless they are edited too.
 */
#include "support/TestTypes.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb::test {
namespace {

// Exists only so that its initialiser runs; the value itself is not read.
const bool kRegistered = [] {
  RegisterType<TestAsset>("TestAsset")
      .Field("Number", &TestAsset::Number)
      .Field("Label", &TestAsset::Label)
      .Field("Other", &TestAsset::Other);
  RegisterType<TestNote>("TestNote").Field("Text", &TestNote::Text);
  RegisterType<TestItem>("TestItem")
      .Field("Name", &TestItem::Name)
      .Field("Count", &TestItem::Count)
      .Field("Target", &TestItem::Target);
  RegisterType<TestTarget>("TestTarget").Field("Value", &TestTarget::Value);
  // The hook counters of TestFields are left out on purpose of the table: only the fields named
  // here are registered.
  RegisterType<TestFields>("TestFields")
      .Field("Flag", &TestFields::Flag)
      .Field("Count", &TestFields::Count, 0, 100)
      .Field("Speed", &TestFields::Speed)
      .Field("Precise", &TestFields::Precise)
      .Field("Label", &TestFields::Label)
      .Field("Mode", &TestFields::Mode)
      .Field("Offset", &TestFields::Offset)
      .Field("Turn", &TestFields::Turn)
      .Field("Tint", &TestFields::Tint)
      .Field("Target", &TestFields::Target)
      .Field("Buddy", &TestFields::Buddy)
      .Field("Config", &TestFields::Config)
      .Field("Items", &TestFields::Items)
      .Field("Scratch", &TestFields::Scratch, kNotInScene);
  return true;
}();

}  // namespace
}  // namespace gb::test
