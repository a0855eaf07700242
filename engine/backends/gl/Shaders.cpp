/*
 * Pairs vertex and fragment bodies as raw GLSL strings, where an input a fragment body reads must
 * match its vertex body's output in name and type or linking fails. Attribute locations are fixed
 * in the text and uniforms go by name, so changing either means changing the code that points the
 * arrays or sets the values. The sky, quad and line bodies derive their corners from gl_VertexID
 * and need no corner buffer.
 */
#include "backends/gl/Shaders.hpp"

namespace Kiln::Shaders {

// The four model attributes are the matrix's columns. With an x scale of 2, that column's squared
// length is 4, so a normal of x 1 becomes 2 * 1/4 = 0.5, the inverse scale. This holds only while
// the axes are perpendicular. The floor of 1e-12 avoids dividing by zero on a flattened axis, and
// the length is left for the fragment body to normalize.
const std::string_view MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Rotation times scale: dividing by the squared axis lengths gives the inverse transpose's result.
    mat3 axes = mat3(model);
    vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    vNormal = axes * (aNormal / max(squared, vec3(1e-12)));
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const std::string_view MeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
uniform vec3 uSkyBottom;
uniform vec3 uSkyTop;
uniform float uUnlit;
uniform vec2 uHaze;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 base = vColor.rgb;
    float normalLength = length(vNormal);
    vec3 n = normalLength > 0.0 ? vNormal / normalLength : vec3(0.0, 1.0, 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float wrapped = clamp(dot(n, uToLight) * 0.6 + 0.4, 0.0, 1.0);
    vec3 hemisphere = mix(mix(uSkyBottom, vec3(0.6), 0.5), uSkyTop, n.y * 0.5 + 0.5);
    vec3 ambient = mix(vec3(1.0), hemisphere, 0.35);
    vec3 lit = base * (ambient * 0.46 + uLightColor * wrapped * 0.6);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0);
    lit += uSkyBottom * rim * 0.22;
    float highlight = pow(clamp(dot(n, normalize(uToLight + toEye)), 0.0, 1.0), 40.0);
    lit += uLightColor * highlight * 0.12;
    vec3 color = mix(lit, base, uUnlit);
    float haze = clamp((distance(vWorld, uCameraPosition) - uHaze.x) / (uHaze.y - uHaze.x), 0.0, 1.0);
    fragColor = vec4(mix(color, uSkyBottom, haze * 0.7), vColor.a);
}
)";

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which covers the whole clip square.
// Depth is mid-range, not the far plane, so a sky that wrote depth would hide geometry beyond it.
const std::string_view SkyVertex = R"(
out float vHeight;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Pixel centres sit at half rows: at height 1920 the top row is 1919.5, giving 1919/1919 = 1. The
// inner max keeps a one-row viewport from dividing by zero.
const std::string_view SkyFragment = R"(
in float vHeight;
uniform vec3 uSkyBottom;
uniform vec3 uSkyTop;
uniform float uViewportHeight;
layout(location = 0) out vec4 fragColor;
void main() {
    // Row 0 is exactly the horizon colour and the top row exactly the top colour.
    float t = clamp((gl_FragCoord.y - 0.5) / max(uViewportHeight - 1.0, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(uSkyBottom, uSkyTop, t), 1.0);
}
)";

// The axes are half extents, so a quad is twice as wide as aAxisX is long. Vertices 0 to 3 run in
// strip order, and corner (1,-1) takes the UV (aUv.z, aUv.y).
const std::string_view QuadVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aAxisX;
layout(location = 2) in vec3 aAxisY;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aUv;
layout(location = 5) in vec4 aParams;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
flat out vec2 vHalfSize;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? 1.0 : -1.0);
    vec3 position = aCenter + aAxisX * corner.x + aAxisY * corner.y;
    vLocal = corner;
    vUv = mix(aUv.xy, aUv.zw, corner * 0.5 + 0.5);
    vColor = aColor;
    vParams = aParams;
    vHalfSize = vec2(length(aAxisX), length(aAxisY));
    gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

// vParams holds shape, radius or rim width, fill and fill method. The radius is a fraction of the
// shorter half side: 0.5 on a 40 by 20 half size gives 10. Clockwise fill starts at the top, so
// the right edge is at 0.25 and a fill of 0.5 keeps the right half. Sprite texels are divided by
// their alpha because the output is straight, not premultiplied, and blending must match. A
// glyph's edge lies at distance 0.5; a rim of 0.4 moves the outer edge to 0.3.
const std::string_view QuadFragment = R"(
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
flat in vec2 vHalfSize;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
layout(location = 0) out vec4 fragColor;

// Coverage of a pixel by the inside of a signed distance (negative inside), smoothed over one pixel.
float Coverage(float d) {
    float w = max(fwidth(d), 1e-6);
    return clamp(0.5 - d / w, 0.0, 1.0);
}

float RoundedBox(vec2 p, vec2 half_, float radius) {
    vec2 q = abs(p) - half_ + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

bool OutsideFill(vec2 local, float fill, int method) {
    vec2 f = local * 0.5 + 0.5;
    if (method == 0) return f.x > fill;
    if (method == 1) return f.y > fill;
    float turn = atan(local.x, local.y) / 6.2831853;
    return (turn < 0.0 ? turn + 1.0 : turn) > fill;
}

void main() {
    int shape = int(vParams.x + 0.5);
    if (vParams.z < 1.0 && OutsideFill(vLocal, vParams.z, int(vParams.w + 0.5))) discard;
    vec3 color = vColor.rgb;
    float alpha = 1.0;
    vec2 p = vLocal * vHalfSize;
    float shorter = min(vHalfSize.x, vHalfSize.y);
    if (shape == 1 || shape == 5) {
        alpha = Coverage(RoundedBox(p, vHalfSize, vParams.y * shorter));
    } else if (shape == 2) {
        alpha = Coverage((length(vLocal) - 1.0) * shorter);
    } else if (shape == 3) {
        vec4 texel = texture(uSprites, vUv); // premultiplied
        color *= texel.rgb / max(texel.a, 1e-4);
        alpha = texel.a;
    } else if (shape == 4) {
        float d = texture(uAtlas, vUv).r;
        float w = max(fwidth(d), 1e-4) * 0.75;
        float body = smoothstep(0.5 - w, 0.5 + w, d);
        float edge = 0.5 - vParams.y * 0.5;
        float rim = vParams.y > 0.0 ? smoothstep(edge - w, edge + w, d) : body;
        color = mix(color * 0.18, color, body);
        alpha = max(body, rim * 0.8);
    }
    fragColor = vec4(color, vColor.a * alpha);
    if (fragColor.a <= 0.002) discard;
}
)";

// Bit 0 of the vertex id picks the end, bit 1 the side. Cutting happens before the divide by w,
// which would mirror a point behind the camera: with fa -1 and fb 3, a moves a quarter of the way
// to b. A segment wholly behind puts its four corners on one point outside the clip volume, so
// nothing is drawn. Multiplying the offset by p.w cancels the later perspective divide, keeping
// the width constant in pixels. A segment of no length becomes a square.
const std::string_view LineVertex = R"(
layout(location = 0) in vec3 aFrom;
layout(location = 1) in vec3 aTo;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uHalfWidth;
out vec4 vColor;
void main() {
    vec4 a = uViewProjection * vec4(aFrom, 1.0);
    vec4 b = uViewProjection * vec4(aTo, 1.0);
    // In front of the near plane z + w >= 0; only that part of the segment is kept.
    float fa = a.z + a.w;
    float fb = b.z + b.w;
    vColor = aColor;
    if (fa < 0.0 && fb < 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    if (fa < 0.0) a = mix(a, b, fa / (fa - fb));
    if (fb < 0.0) b = mix(b, a, fb / (fb - fa));
    a.w = max(a.w, 1e-6);
    b.w = max(b.w, 1e-6);
    vec2 half_ = uViewport * 0.5;
    vec2 along = b.xy / b.w * half_ - a.xy / a.w * half_;
    float length_ = length(along);
    vec2 dir = length_ > 1e-4 ? along / length_ : vec2(1.0, 0.0);
    vec2 normal = vec2(-dir.y, dir.x);
    bool atEnd = (gl_VertexID & 1) != 0;
    float side = (gl_VertexID & 2) != 0 ? 1.0 : -1.0;
    vec4 p = atEnd ? b : a;
    // Half a width past each end as well, so that joined segments leave no notch at the joint.
    vec2 offset = (normal * side + dir * (atEnd ? 1.0 : -1.0)) * uHalfWidth;
    p.xy += offset / half_ * p.w;
    gl_Position = p;
}
)";

// The four corners carry the same colour, so interpolation leaves it unchanged, and its alpha goes
// straight to blending.
const std::string_view LineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

} // namespace Kiln::Shaders
