#pragma once

#include <string>

namespace gb {

/// GLSL of the renderer's programs, written once for both OpenGL 3.3 core and OpenGL ES 3.0:
/// `ShaderSource` puts the right version line and precision in front, plus `defines`.
enum class ShaderStage { Vertex, Fragment };
enum class GlslDialect { Desktop330, Es300 };

/// Program names: "Lit" (also instanced, with "#define INSTANCED", and dissolving, with
/// "#define DISSOLVE"), "Unlit", "Sky", "SkyCube" (a face of the reflection cube), "Shadow".
std::string ShaderSource(const std::string& program, ShaderStage stage, GlslDialect dialect,
                         const std::string& defines = "");

}  // namespace gb
