/*
 * Builds small scenes for the physics tests and writes the PNG files they load. The fixture's
 * constructor registers the component types and makes sure the physics services are there;
 * object() then makes a scene object, and box(), sphere() and body() each add one component to it
 * and return a reference for further tuning. writePng() puts a PNG together by hand from chunks,
 * with one checksum over each chunk and another over the pixel rows. The destructor deletes the
 * scratch folder if assets() ever made one.
 */
#include "PhysicsTestSupport.h"

#include <unistd.h>
#include <array>
#include <fstream>
#include <system_error>

namespace testing_support {

using namespace engine;

namespace {

// Table-driven CRC-32, lowest bit first, as PNG asks for after each chunk. The value is inverted
// on the way in and out, so an earlier result passed as crc carries on where that call stopped.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the body alone, while the checksum covers the four type letters and the body;
// hence the joined copy. The type must have at least four characters.
void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, crc32(typed.data(), typed.size()));
}

}  // namespace

void writePng(const std::filesystem::path& file, int w, int h,
              const std::vector<std::uint16_t>& samples, int bits, bool rgb) {
    const int channels = rgb ? 3 : 1;
    const int bytes = bits / 8;
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                // There is one sample per pixel, so with rgb the same value goes to all three
                // channels and the picture stays grey. Samples must hold at least w * h values.
                const std::uint16_t v = samples[static_cast<std::size_t>(y) * w + x];
                if (bytes == 2) raw.push_back(static_cast<std::uint8_t>(v >> 8));
                raw.push_back(static_cast<std::uint8_t>(v));
            }
    }
    // zlib stream of stored deflate blocks.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t at = 0;
    // A stored block has a 16-bit length, so 70000 bytes become one block of 65535 marked 0 and a
    // last one of 4465 marked 1. The test comes at the end so that even empty data gets its final
    // block.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is repeated with its bits inverted, low byte first, as a stored block
        // requires.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 of the bytes before they were cut into blocks. It goes in high byte first, unlike
    // the block lengths above.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    header.push_back(static_cast<std::uint8_t>(bits));
    header.push_back(rgb ? 2 : 0);  // colour type: truecolour or grey
    header.push_back(0);
    header.push_back(0);
    header.push_back(0);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

PhysicsTest::PhysicsTest() {
    registerPhysicsTypes();
    TriggerLog::registerType();
    if (!rt().service<PhysicsWorld>()) installPhysicsServices(rt());
}

PhysicsTest::~PhysicsTest() {
    if (!assets_.empty()) {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
    }
}

void PhysicsTest::fixedSteps(int count, float dt) {
    // The fixed interval is set to the frame's own length, so that each frame holds one fixed
    // step.
    rt().time().fixedDeltaTime = dt;
    step(count, dt);
}

SceneObject& PhysicsTest::object(const std::string& name, Vec3 position, Transform* parent) {
    SceneObject& o = world().createObject(name, parent);
    // Set after parenting, and in world space: a child made at z = 11 under a parent at z = 10
    // stands at 11, not 21.
    o.transform().setPosition(position);
    return o;
}

BoxCollider& PhysicsTest::box(SceneObject& o, Vec3 size) {
    auto& b = o.addComponent<BoxCollider>();
    b.setSize(size);
    return b;
}

SphereCollider& PhysicsTest::sphere(SceneObject& o, float radius) {
    auto& s = o.addComponent<SphereCollider>();
    s.setRadius(radius);
    return s;
}

RigidBody& PhysicsTest::body(SceneObject& o, float mass, bool gravity) {
    auto& rb = o.addComponent<RigidBody>();
    rb.mass = mass;
    rb.useGravity = gravity;
    return rb;
}

SceneObject& PhysicsTest::floor(float top, float friction) {
    SceneObject& f = object("Floor", {0, top - 0.5f, 0});
    // The box is 1 m thick, so its centre lies half a metre under the wanted top.
    box(f, {40, 1, 40}).setMaterial({.friction = friction});
    return f;
}

const std::filesystem::path& PhysicsTest::assets() {
    if (assets_.empty()) {
        // The process id and test name keep tests that run side by side out of each other's
        // folder. Call this only while a test runs, as there is no current test info otherwise.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets_ = std::filesystem::temp_directory_path() /
                  ("wildshot_physics_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(assets_);
    }
    return assets_;
}

}  // namespace testing_support
