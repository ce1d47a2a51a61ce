#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace gb {

/// Where the game's picture sits in a drawable: a rectangle in drawable pixels, origin at the
/// bottom-left corner and y up (as GL and our pointer positions have them).
struct PictureRect {
  glm::ivec2 origin{0};
  glm::ivec2 size{0};

  /// `p` lies on the picture (its edges included).
  bool Contains(glm::vec2 p) const;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

/// The largest rectangle with the proportions of `aspect`, centred in `drawable`, in whole
/// pixels: a portrait picture on a landscape screen has bars left and right, a landscape one
/// on a tall screen bars above and below. The whole drawable when either size is not positive.
PictureRect FitPicture(glm::ivec2 drawable, glm::ivec2 aspect);

/// `p` (drawable pixels) in the picture's own pixels; nothing when it lies on the bars.
std::optional<glm::vec2> OnPicture(const PictureRect& picture, glm::vec2 p);
/// `p` (drawable pixels) in the picture's own pixels, moved onto the picture's nearest edge
/// when it lies on the bars (a drag that leaves the picture still moves and ends on it).
glm::vec2 ClampToPicture(const PictureRect& picture, glm::vec2 p);

}  // namespace gb
