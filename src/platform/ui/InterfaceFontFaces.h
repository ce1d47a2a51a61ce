#pragma once

struct ImFont;

namespace gb {

/// The faces `LoadInterfaceFonts` added to Dear ImGui's atlas, for the canvas drawer; null where
/// none was found. Dear ImGui's context is process-wide, and so are these.
struct InterfaceFontFaces {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;

  static InterfaceFontFaces& Get() {
    static InterfaceFontFaces faces;
    return faces;
  }
};

}  // namespace gb
