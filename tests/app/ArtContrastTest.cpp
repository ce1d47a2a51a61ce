// The stage-end burst and caption read on every ground of the art direction: the grounds come
// from the palette table in docs/art.md, the colours from the shipped template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include "support/TestPaths.h"

namespace gluebound {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// WCAG relative luminance of an sRGB colour.
double Luminance(glm::dvec3 c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(glm::dvec3 a, glm::dvec3 b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Rows of the palette whose use is a ground: "| ground (grass) | fresh green | #8FD16B (...) |".
std::vector<glm::dvec3> Grounds() {
  std::vector<glm::dvec3> grounds;
  const std::string doc = ReadText(fs::path(gb::test::SourceDir()) / "docs/art.md");
  const std::regex row(R"(\| (ground|grass)[^|]*\|[^|]*\| #([0-9A-Fa-f]{6}))");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator(); ++it) {
    const unsigned value = static_cast<unsigned>(std::stoul((*it)[2].str(), nullptr, 16));
    grounds.push_back(glm::dvec3((value >> 16) & 255, (value >> 8) & 255, value & 255) / 255.0);
  }
  return grounds;
}

glm::dvec3 Rgb(const nlohmann::json& colour) { return {colour[0], colour[1], colour[2]}; }

TEST(ArtContrast, EveryConfettiColourAndTheCaptionReadOnEveryGround) {
  const std::vector<glm::dvec3> grounds = Grounds();
  ASSERT_GE(grounds.size(), 2u) << "the grass and its blades";
  const nlohmann::json stage =
      nlohmann::json::parse(ReadText(fs::path(gb::test::SourceDir()) / "assets/templates/level/StageFinished.json"));
  int bursts = 0;
  for (const nlohmann::json& object : stage["objects"]) {
    for (const nlohmann::json& component : object["components"]) {
      const nlohmann::json& fields = component.value("fields", nlohmann::json::object());
      if (component["type"] == "ParticleSystem") {
        ++bursts;
        for (const glm::dvec3& ground : grounds)
          EXPECT_GE(Contrast(Rgb(fields["startColor"]), ground), 1.5) << object["name"];
      }
      if (component["type"] == "UiText") {
        // The caption reads by its outline: the fill against the outline, the outline against the
        // ground, and an outline wide enough to see.
        ASSERT_TRUE(fields.contains("outlineColor")) << object["name"];
        EXPECT_GE(fields.value("outlineWidth", 0.0), fields["fontSize"].get<double>() / 30);
        EXPECT_GE(Contrast(Rgb(fields["color"]), Rgb(fields["outlineColor"])), 4.5);
        for (const glm::dvec3& ground : grounds) EXPECT_GE(Contrast(Rgb(fields["outlineColor"]), ground), 4.5);
      }
    }
  }
  EXPECT_EQ(bursts, 5);
}

}  // namespace
}  // namespace gluebound
