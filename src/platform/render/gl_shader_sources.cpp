/*
 * Holds the GLSL text of the renderer's shaders and the functions that adapt it before compiling.
 * SurfaceFragment puts a set of #define lines below the first line of the surface shader, and
 * WithVersionLine later swaps that first line for the one the context takes. Both count on the
 * text beginning with a version line that ends in a newline. SurfaceFeatures::Key numbers the
 * feature mixes so that built programs can be stored by mix.
 */
#include "platform/render/gl_shader_sources.hpp"

namespace platform::glsl {

std::string WithVersionLine(const char* source, bool es) {
  // Uniforms seen by both stages must agree in precision, hence highp for every kind in both.
  constexpr const char* kEs =
      "#version 300 es\n"
      "precision highp float;\n"
      "precision highp int;\n"
      "precision highp sampler2D;\n"
      "precision highp sampler2DShadow;\n";
  // The cut includes the newline, because both replacements bring their own: for "#version 330
  // core\n" end is 17 and 18 characters go. A text without a newline is replaced as a whole.
  std::string text(source);
  const std::size_t end = text.find('\n');
  text.replace(0, end == std::string::npos ? text.size() : end + 1, es ? kEs : "#version 330 core\n");
  return text;
}

// The normal is passed on without normalizing, since interpolation would change its length again;
// the fragment shader does it per pixel. vShadow keeps its w for the same stage to divide by. The
// five outputs are also the inputs kCloudFragment declares.
const char* const kSurfaceVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

// Compiled once per mix of the switches put in after the version line (see SurfaceFragment):
// the software renderer runs both sides of every branch and every pass of a loop it cannot
// count, so a part a draw does not need is left out of its program rather than skipped.
const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainScaleOffset;
uniform vec4 uEmissionColor;
uniform sampler2D uEmissionMap;
uniform vec4 uEmissionScaleOffset;
uniform vec3 uAmbient;
uniform int uHasSun;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uLampCount;
uniform vec4 uLampPosition[8];
uniform vec4 uLampColor[8];
uniform vec4 uLampDirection[8];
uniform vec4 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uEye;
out vec4 fragColor;

float SunVisibility() {
#ifdef SHADOWS
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015;
  float sum = 0.0;
  for (int x = -1; x <= 1; x += 2)
    for (int y = -1; y <= 1; y += 2)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 0.75, p.z - bias));
  return sum * 0.25;
#else
  return 1.0;
#endif
}

void main() {
#ifdef MAIN_TEXTURE
  vec4 base = texture(uMainTex, vUv * uMainScaleOffset.xy + uMainScaleOffset.zw) * uColor * vColor;
#else
  vec4 base = uColor * vColor;
#endif
  vec3 color = base.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  if (uHasSun == 1) light += uSunColor * max(dot(n, -uSunDirection), 0.0) * SunVisibility();
#ifdef LAMPS
  for (int i = 0; i < uLampCount; ++i) {
    vec3 d = uLampPosition[i].xyz - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / max(uLampPosition[i].w, 0.001), 0.0, 1.0);
    // A spot light's cone: full inside, fading out over the outer part of its edge.
    float edge = uLampDirection[i].w;
    if (edge > -1.5) fall *= clamp((dot(-d / max(dist, 0.0001), uLampDirection[i].xyz) - edge) / max((1.0 - edge) * 0.35, 0.001), 0.0, 1.0);
    light += uLampColor[i].rgb * max(dot(n, d / max(dist, 0.0001)), 0.0) * fall * fall;
  }
#endif
  color *= light;
#endif
#ifdef EMISSION_MAP
  color += texture(uEmissionMap, vUv * uEmissionScaleOffset.xy + uEmissionScaleOffset.zw).rgb * uEmissionColor.rgb;
#else
  color += uEmissionColor.rgb;
#endif
#if FOG_MODE != 0
  float dist = length(vWorld - uEye);
#if FOG_MODE == 1
  float keep = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0);
#elif FOG_MODE == 2
  float keep = exp(-uFogParams.x * dist);
#else
  float keep = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
#endif
  color = mix(uFogColor.rgb, color, keep);
#endif
  fragColor = vec4(color, base.a);
}
)";

// The defines choose which blocks of kSurfaceFragment remain. Uniforms of a dropped block are not
// active in the linked program, so setting them does nothing.
std::string SurfaceFragment(const SurfaceFeatures& features) {
  std::string defines;
  if (features.mainTexture) defines += "#define MAIN_TEXTURE\n";
  if (features.emissionMap) defines += "#define EMISSION_MAP\n";
  if (features.lit) defines += "#define LIT\n";
  // With SHADOWS, SunVisibility averages four shadow map samples around the point, and points
  // outside the map's sides or beyond its far end count as lit. Without it the function returns
  // 1.0.
  if (features.lit && features.shadows) defines += "#define SHADOWS\n";
  // The lamp arrays hold 8 entries, so uLampCount must not exceed 8. A lamp's w is its range and
  // its light falls off squared: at distance 5 with range 10, fall is 0.5 and the lamp gives a
  // quarter of its light. A direction w of -1.5 or less turns the spot cone off.
  if (features.lit && features.lamps) defines += "#define LAMPS\n";
  // This is defined even for 0, because the shader tests it with #if and needs a number there.
  // Linear fog keeps (end - dist) / (end - start) of the surface colour: from 10 to 50, a point at
  // 30 keeps half. Values other than 0, 1 and 2 take the squared exponential branch.
  defines += "#define FOG_MODE " + std::to_string(features.fogMode) + "\n";
  std::string source(kSurfaceFragment);
  // #version has to stay the first line, so the defines go right after its newline.
  source.insert(source.find('\n') + 1, defines);
  return source;
}

// The switches take bits 0 to 4 and the fog mode starts at bit 5: a lit surface with main texture,
// lamps and fog mode 2 gives 1 + 4 + 16 + 64 = 85. Shadows and lamps are masked by lit just as in
// SurfaceFragment, so mixes with the same source share a key. A new switch needs a bit of its own
// here, or two different shaders would share one program.
int SurfaceFeatures::Key() const {
  return (mainTexture ? 1 : 0) | (emissionMap ? 2 : 0) | (lit ? 4 : 0) | (lit && shadows ? 8 : 0) | (lit && lamps ? 16 : 0) |
         (fogMode << 5);
}

// Needs no vertex attributes: vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle
// that covers the whole screen. Its depth is 1.0, the far plane, so over a depth buffer cleared to
// 1.0 the depth test must accept equal values.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec4 uSkyTint;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform float uExposure;
uniform int uHasSun;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
float Hash3(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float h = dir.y;
  vec3 color;
  if (h >= 0.0) color = mix(uHorizon.rgb, uSkyTint.rgb, pow(h, 0.45));
  else color = mix(uHorizon.rgb, uGround.rgb, clamp(-h * 6.0, 0.0, 1.0));
  vec3 glow = vec3(0.0);
  if (uHasSun == 1) {
    // The sun's height above the horizon: low suns warm the sky on their side and near the horizon.
    vec3 toSun = -uSunDirection;
    float s = max(dot(dir, toSun), 0.0);
    float low = smoothstep(-0.25, 0.0, toSun.y) * (1.0 - smoothstep(0.05, 0.4, toSun.y));
    vec2 flatSun = normalize(toSun.xz + vec2(1e-4));
    vec2 flatDir = normalize(dir.xz + vec2(1e-4));
    float side = pow(max(dot(flatSun, flatDir), 0.0) * 0.5 + 0.5, 3.0);
    float band = exp(-max(h, 0.0) * 5.0) * (h > -0.05 ? 1.0 : 0.0);
    color = mix(color, vec3(1.0, 0.45, 0.18), low * side * band * 0.85);
    if (toSun.y > -0.06) glow = uSunColor * (pow(s, 900.0) * 6.0 + pow(s, 12.0) * 0.25) * mix(vec3(1.0), vec3(1.0, 0.6, 0.3), low);
  }
  color = color * uExposure + glow;
  // Stars come out as the sky darkens.
  float dark = 1.0 - smoothstep(0.12, 0.45, uExposure);
  if (dark > 0.0 && h > 0.02) {
    vec3 cell = floor(dir * 220.0);
    float star = Hash3(cell);
    if (star > 0.9975) color += vec3(0.9, 0.92, 1.0) * dark * smoothstep(0.02, 0.2, h) * (star - 0.9975) * 400.0;
  }
  fragColor = vec4(color, 1.0);
}
)";

// Sums five layers of noise whose weights, 0.5 halved each time, add up to 0.96875, so n stays
// below 1. Position and time share the factor 0.004, so the pattern drifts one world unit per unit
// of uTime. A uDensity of 1.5 becomes 0.5, and cover then rises between n = 0.51 and 0.8. The rim
// fade measures from UV (0.5, 0.5), so the layer's mesh must span 0 to 1 in UV.
const char* const kCloudFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform float uDensity;
uniform float uTime;
uniform vec3 uAmbient;
uniform int uHasSun;
uniform vec3 uSunColor;
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
  vec2 p = vWorld.xz * 0.004 + vec2(uTime * 0.004, 0.0);
  float n = 0.0, amp = 0.5;
  for (int i = 0; i < 5; ++i) { n += Noise(p) * amp; p *= 2.03; amp *= 0.5; }
  // "_Density" 0..3: thicker layers cover more of the sky and let less light through.
  float density = clamp(uDensity, 0.0, 3.0) / 3.0;
  float cover = smoothstep(0.66 - 0.3 * density, 0.9 - 0.2 * density, n);
  vec3 light = uAmbient * 1.4 + (uHasSun == 1 ? uSunColor * 0.55 : vec3(0.0));
  vec3 color = uColor.rgb * min(light, vec3(1.0)) * mix(1.0, 0.7, density);
  // The layer thins out towards its rim, so its edge is never seen.
  float rim = 1.0 - smoothstep(0.3, 0.5, length(vUv - vec2(0.5)));
  fragColor = vec4(color, cover * uColor.a * rim * clamp(0.45 + density * 0.45, 0.0, 1.0));
}
)";

// Reads the position alone, so a mesh's usual vertex array works here and its other attributes go
// unused.
const char* const kDepthVertex = R"(#version 330 core
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// With no colour output, the depth of the triangle is still written by the pipeline itself.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// There is no model matrix, so vertices must already be in world space.
const char* const kOverlayVertex = R"(#version 330 core
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uAlphaFromRed is for textures with coverage in red and an opaque alpha, such as those of
// GlyphAtlasTextures: red becomes the alpha of a white texel. Pixels below about one 8-bit step of
// alpha are discarded, so empty parts of a quad leave no depth behind.
const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaFromRed;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaFromRed == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
  if (fragColor.a <= 0.003) discard;
}
)";

// Pixels count from the top left with y downwards, hence the flipped y: at 800x600, (0, 0) maps to
// (-1, 1) and (800, 600) to (1, -1). uScreenSize must not be zero.
const char* const kScreenVertex = R"(#version 330 core
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// One text serves both, as the two vertex shaders pass on the same vUv and vColor; an edit to it
// changes both programs.
const char* const kScreenFragment = kOverlayFragment;

}  // namespace platform::glsl
