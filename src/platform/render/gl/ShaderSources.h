#pragma once

#include <string>

namespace gb {

/// GLSL of the renderer's programs, written once for both OpenGL 3.3 core and OpenGL ES 3.0:
/// `ShaderSource` puts the right version line and precision in front, plus `defines`.
enum class ShaderStage { Vertex, Fragment };
enum class GlslDialect { Desktop330, Es300 };
/// The dialect of the build's context: OpenGL ES 3.0 (WebGL 2) in the web build, 3.3 core elsewhere.
inline constexpr GlslDialect kBuildDialect =
#if defined(__EMSCRIPTEN__)
    GlslDialect::Es300;
#else
    GlslDialect::Desktop330;
#endif
/// The version line Dear ImGui's OpenGL back end builds its shaders with, in the same dialect.
inline constexpr const char* kBuildGlslVersion = kBuildDialect == GlslDialect::Es300 ? "#version 300 es" : "#version 330 core";

/// Program names: "Lit" (also instanced, with "#define INSTANCED", and dissolving, with
/// "#define DISSOLVE"), "Unlit", "Sky", "SkyCube" (a face of the reflection cube), "Shadow".
std::string ShaderSource(const std::string& program, ShaderStage stage, GlslDialect dialect,
                         const std::string& defines = "");

}  // namespace gb
