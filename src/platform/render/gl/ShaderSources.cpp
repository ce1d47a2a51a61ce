/*
 * Holds the GLSL text of the renderer's shaders and puts together the source of one stage on
 * request. A stage is a version header, the caller's defines and one of the bodies below. Surfaces
 * and the shadow pass share one vertex body, which the defines switch between plain, instanced and
 * skinned meshes, so a mesh lands in the same place in each pass. The two sky programs use no
 * vertex data. They repeat the same colour gradient, once along view rays and once over a cube's
 * faces, and the lit shader reads such a cube for its reflections.
 */
#include "platform/render/gl/ShaderSources.h"

namespace gb {
namespace {

// Instanced draws carry each copy's matrix as four vertex attributes (a uniform array of 1,023
// matrices would not fit the uniform limits of small GPUs).
const char* kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef SKINNED
// Each vertex rides one bone; the character's bone matrices come once a frame in this block.
layout(location = 3) in float aBone;
layout(std140) uniform Bones { mat4 uBones[64]; };
#endif
#ifdef INSTANCED
layout(location = 3) in vec4 aInstanceColor;
layout(location = 4) in vec4 aInstance0;
layout(location = 5) in vec4 aInstance1;
layout(location = 6) in vec4 aInstance2;
layout(location = 7) in vec4 aInstance3;
#endif
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uTexScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out vec4 vColor;
void main() {
  mat4 model = uModel;
  vColor = vec4(1.0);
#ifdef INSTANCED
  model = uModel * mat4(aInstance0, aInstance1, aInstance2, aInstance3);
  vColor = aInstanceColor;
#endif
#ifdef SKINNED
  model = uBones[int(aBone + 0.5)];
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
#ifdef SKINNED
  // Bones may be scaled unevenly (a limb's piece is a stretched capsule).
  vNormal = transpose(inverse(mat3(model))) * aNormal;
#else
  vNormal = mat3(model) * aNormal;
#endif
  vUv = aUv * uTexScale;
  vShadow = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Lit() gives 1 for full sun and 0 for full shadow; points outside the shadow map count as lit,
// and the 0.002 taken off the depth keeps a surface from shadowing itself. Shadow dims only the
// direct light: at strength 0.6 and Lit() 0.5, 70% of it is left. The flash is added before
// reflection and fog, so both can cover it. Fog keeps the surface's own share: with a range of 10
// to 50, a point 20 away keeps (50 - 20) / 40 = 0.75. The 1e-4 avoids a division by zero when both
// ends of the range are equal.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec4 uFlash;        // "_Color2": added on top, alpha is its strength
uniform vec4 uBlendColor;
uniform float uBlend;       // 0 own look, 1 the second look
uniform float uGrayScale;   // 0 colour, 1 grey
uniform vec3 uLightDir;     // towards where the light shines
uniform float uThin;        // 1 for two-sided sheets, 0 for closed shapes
uniform vec3 uLightColor;
uniform float uShadowStrength;  // 0 when the light casts none or the surface takes none
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uFog;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform samplerCube uReflection;  // the scene's sky around the origin
uniform float uReflectivity;      // "_Reflectivity": 0 matte to 1 a mirror of the sky
#ifdef DISSOLVE
uniform vec3 uDissolveCentre;
uniform float uDissolveRadius;
#endif
out vec4 fragColor;

float Lit() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // A 3 x 3 ring of filtered taps: soft edges without a blur pass.
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 1.5, p.z - 0.002));
  return sum / 9.0;
}

void main() {
  vec4 surface = texture(uMainTex, vUv) * uColor * vColor;
#ifdef DISSOLVE
  // The hole grows from the centre; a thin bright rim (the draw list's kDissolveRim) runs ahead of it.
  float edge = length(vWorld - uDissolveCentre) - uDissolveRadius;
  if (edge < 0.0) discard;
  surface.rgb = mix(vec3(1.0), surface.rgb, smoothstep(0.0, 0.12, edge));
#endif
  vec3 base = surface.rgb;
  base = mix(base, uBlendColor.rgb, clamp(uBlend, 0.0, 1.0));
  // Grey comes last, so a surface greyed out has no colour left, whatever it was blended to.
  base = mix(base, vec3(dot(base, vec3(0.299, 0.587, 0.114))), clamp(uGrayScale, 0.0, 1.0));
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  // Thin two-sided sheets (grass, paper) let half the sun through from behind, so their far sides
  // glow instead of going dark.
  float direct = max(dot(n, -uLightDir), 0.0) + uThin * 0.5 * max(dot(-n, -uLightDir), 0.0);
  float shadow = 1.0 - uShadowStrength * (1.0 - Lit());
  // Wrapped ambient: faces turned from the sun keep some shape instead of going flat.
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  vec3 color = base * (ambient + uLightColor * direct * shadow) + uFlash.rgb * uFlash.a;
  if (uReflectivity > 0.0)
    color = mix(color, texture(uReflection, reflect(normalize(vWorld - uEye), n)).rgb, clamp(uReflectivity, 0.0, 1.0));
  if (uFog > 0.5) {
    float f = clamp((uFogRange.y - length(vWorld - uEye)) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    color = mix(uFogColor.rgb, color, f);
  }
  fragColor = vec4(color, surface.a);
}
)";

// Takes no light, shadow or fog, and leaves the vertex body's other outputs unread. The grey
// weights add up to 1, so white stays white, and alpha passes through unchanged.
const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uGrayScale;  // 0 colour, 1 grey
out vec4 fragColor;
void main() {
  vec4 c = texture(uMainTex, vUv) * uColor * vColor;
  fragColor = vec4(mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), clamp(uGrayScale, 0.0, 1.0)), c.a);
}
)";

// One triangle over the whole screen; each pixel finds its view ray from the inverse matrix.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProj * vec4(corner, -1.0, 1.0);
  vec4 farPoint = uInverseViewProj * vec4(corner, 1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The ray comes in at any length, so it is normalized before its height picks the colour. The
// bottom colour holds up to -0.25 and the top colour starts at 0.5, which is 30 degrees above the
// horizon; level with the eye the mix is about 26% top.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec4 uBottom;  // "_Color1"
uniform vec4 uTop;     // "_Color2"
out vec4 fragColor;
void main() {
  float up = normalize(vRay).y;
  fragColor = vec4(mix(uBottom.rgb, uTop.rgb, smoothstep(-0.25, 0.5, up)), 1.0);
}
)";

// One face of the reflection cube: each pixel's direction as the cube map's faces lay them out
// (face 0 to 5: +x, -x, +y, -y, +z, -z), coloured as the sky colours that direction.
const char* kSkyCubeVertex = R"(
out vec2 vFace;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFace = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// On the four side faces t runs downwards, hence the -t: on face 0, s = 0 and t = -1 give (1, 1,
// 0), whose normalized height 0.71 gets the pure top colour. The gradient must stay equal to
// kSkyFragment's, or reflections would no longer match the sky behind them.
const char* kSkyCubeFragment = R"(
in vec2 vFace;
uniform int uFace;
uniform vec4 uBottom;  // "_Color1"
uniform vec4 uTop;     // "_Color2"
out vec4 fragColor;
void main() {
  float s = vFace.x, t = vFace.y;
  vec3 d = uFace == 0 ? vec3(1.0, -t, -s)
         : uFace == 1 ? vec3(-1.0, -t, s)
         : uFace == 2 ? vec3(s, 1.0, t)
         : uFace == 3 ? vec3(s, -1.0, -t)
         : uFace == 4 ? vec3(s, -t, 1.0)
                      : vec3(-s, -t, -1.0);
  fragColor = vec4(mix(uBottom.rgb, uTop.rgb, smoothstep(-0.25, 0.5, normalize(d).y)), 1.0);
}
)";

// The colour is a constant because shadows need only the depth, which comes from the vertex
// position. No texture is read and nothing is discarded, so a surface's alpha does not thin its
// shadow.
const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

// Returns the whole source of one stage. The header comes first because GLSL wants #version ahead
// of everything else; the ES one also sets the precisions that ES fragment shaders have no default
// for.
std::string ShaderSource(const std::string& program, ShaderStage stage, GlslDialect dialect, const std::string& defines) {
  std::string head = dialect == GlslDialect::Es300
                         ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                         : "#version 330 core\n";
  // Each body opens with a line break, so the last define needs none of its own, but several
  // defines must be split by line breaks.
  head += defines;
  bool vertex = stage == ShaderStage::Vertex;
  // Both sky vertex bodies build their triangle from gl_VertexID: 0, 1 and 2 give the corners (-1,
  // -1), (3, -1) and (-1, 3), which cover the screen.
  if (program == "Sky") return head + (vertex ? kSkyVertex : kSkyFragment);
  if (program == "SkyCube") return head + (vertex ? kSkyCubeVertex : kSkyCubeFragment);
  // With kModelVertex, SKINNED and INSTANCED must not be defined together: both claim attribute
  // location 3.
  if (program == "Unlit") return head + (vertex ? kModelVertex : kUnlitFragment);
  if (program == "Shadow") return head + (vertex ? kModelVertex : kShadowFragment);
  // Any other name ends up here, so a misspelt one yields the lit shader and no error.
  return head + (vertex ? kModelVertex : kLitFragment);
}

}  // namespace gb
