// Primitives (rectangles, rounded rectangles, circles, lines, triangles) and vertex
// buffers (strips, lists, fans, vertex colours, texture repetition).
#include "gfx_fixture.h"

namespace gfxtest {
namespace {

const Rgba clear{0, 0, 0, 0};

using Primitives = GfxTest;

TEST_F(Primitives, ShapesFillAndOutlineWhereTheyShould) {
  const int orange = rt::make_colour_rgb(255, 128, 0);
  Image img = render(128, 64, [&] {
    rt::draw_set_colour(orange);
    rt::draw_rectangle(4, 4, 28, 20, false);
    rt::draw_rectangle(34, 4, 58, 20, true);
    rt::draw_roundrect_ext(64, 4, 92, 28, 8, 8, false);
    rt::draw_circle(16, 44, 12, false);
    rt::draw_circle(46, 44, 12, true);
    rt::draw_set_colour(rt::c_white);
    rt::draw_line_width(64, 36, 92, 60, 3);
    rt::draw_triangle_colour(98, 62, 126, 62, 98, 30, rt::make_colour_rgb(255, 0, 0),
                             rt::make_colour_rgb(0, 255, 0), rt::make_colour_rgb(0, 0, 255), 1, 1, 1);
  });
  const Rgba o{255, 128, 0, 255};
  EXPECT_TRUE(near(img.at(4, 4), o, 0));
  EXPECT_TRUE(near(img.at(27, 19), o, 0));
  EXPECT_TRUE(near(img.at(28, 20), clear, 0));
  // Outline: the edge is drawn, the inside is not.
  EXPECT_TRUE(near(img.at(34, 12), o, 0));
  EXPECT_TRUE(near(img.at(57, 12), o, 0));
  EXPECT_TRUE(near(img.at(46, 12), clear, 0));
  // Rounded corner: the corner pixel is cut, the middle filled.
  EXPECT_TRUE(near(img.at(64, 4), clear, 0));
  EXPECT_TRUE(near(img.at(78, 16), o, 0));
  EXPECT_TRUE(near(img.at(64, 16), o, 0));
  // Circles.
  EXPECT_TRUE(near(img.at(16, 44), o, 0));
  EXPECT_TRUE(near(img.at(23, 51), o, 0));     // pixel centre 10.6 from the circle's: inside
  EXPECT_TRUE(near(img.at(25, 53), clear, 0));  // 12.7: outside
  EXPECT_TRUE(near(img.at(5, 33), clear, 0));
  EXPECT_TRUE(near(img.at(46, 44), clear, 0));
  EXPECT_TRUE(near(img.at(46 + 11, 44), o, 0));
  // Line: on it and beside it.
  EXPECT_TRUE(near(img.at(78, 48), {255, 255, 255, 255}, 0));
  EXPECT_TRUE(near(img.at(78, 42), clear, 0));
  // Triangle: inside its corner, not across its long side.
  EXPECT_TRUE(near(img.at(99, 60), {255, 0, 0, 255}, 30));  // shaded a little towards the others
  EXPECT_TRUE(near(img.at(120, 36), clear, 0));
  expect_golden("primitives", img);
}

TEST_F(Primitives, DrawAlphaAndCornerColours) {
  rt::gpu_set_blendenable(false);
  Image img = render(32, 16, [&] {
    rt::draw_set_colour(rt::make_colour_rgb(0, 0, 255));
    rt::draw_set_alpha(0.5);
    rt::draw_rectangle(0, 0, 8, 8, false);
    rt::draw_set_alpha(1);
    rt::draw_rectangle_colour(16, 0, 32, 16, rt::make_colour_rgb(255, 0, 0), rt::make_colour_rgb(255, 0, 0),
                              rt::make_colour_rgb(0, 0, 255), rt::make_colour_rgb(0, 0, 255), false);
  });
  EXPECT_TRUE(near(img.at(4, 4), {0, 0, 255, 128}, 1));
  EXPECT_TRUE(near(img.at(24, 0), {247, 0, 8, 255}, 2));  // top row: nearly red
  EXPECT_TRUE(near(img.at(24, 15), {8, 0, 247, 255}, 2));  // bottom row: nearly blue
  EXPECT_TRUE(near(img.at(24, 8), {120, 0, 135, 255}, 4));
  // The triangle shades between its corners.
  img = render(32, 32, [&] {
    rt::draw_triangle_colour(0, 0, 32, 0, 0, 32, rt::make_colour_rgb(255, 0, 0), rt::make_colour_rgb(0, 255, 0),
                             rt::make_colour_rgb(0, 0, 255), 1, 1, 0);
  });
  rt::gpu_set_blendenable(true);
  Rgba mid = img.at(10, 10);
  EXPECT_NEAR(mid.r, 85, 12);
  EXPECT_NEAR(mid.g, 85, 12);
  EXPECT_NEAR(mid.a, 171, 12);
}

// A sprite 8 wide: red left half, blue right half.
int halves_sprite() {
  Image img = make_image(8, 4, [](int x, int) { return x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255}; });
  return rt::sprite_create_from_pixels(img.w, img.h, img.px.data(), 0, 0);
}

// A band 48 wide and 8 high as a strip of four vertices, u running 0..3.
int band(double y) {
  int buf = rt::vertex_create_buffer();
  rt::vertex_begin(buf);
  rt::vertex_add(buf, 0, y, rt::c_white, 1, 0, 0);
  rt::vertex_add(buf, 0, y + 8, rt::c_white, 1, 0, 1);
  rt::vertex_add(buf, 48, y, rt::c_white, 1, 3, 0);
  rt::vertex_add(buf, 48, y + 8, rt::c_white, 1, 3, 1);
  rt::vertex_end(buf);
  return buf;
}

TEST_F(Primitives, AStripRepeatsItsTextureOnlyWhileRepetitionIsOn) {
  int spr = halves_sprite();
  int top = band(0), bottom = band(8);
  Image img = render(48, 16, [&] {
    rt::gpu_set_texrepeat(true);
    rt::vertex_submit(top, rt::Prim::triangle_strip, spr);
    rt::gpu_set_texrepeat(false);
    rt::vertex_submit(bottom, rt::Prim::triangle_strip, spr);
  });
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  // Each pass over the texture takes 16 pixels: 8 red, then 8 blue.
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(near(img.at(16 * k + 2, 4), red, 0)) << k;
    EXPECT_TRUE(near(img.at(16 * k + 13, 4), blue, 0)) << k;
  }
  // Without repetition the last texel is stretched on.
  EXPECT_TRUE(near(img.at(2, 12), red, 0));
  EXPECT_TRUE(near(img.at(18, 12), blue, 0));
  EXPECT_TRUE(near(img.at(40, 12), blue, 0));
  expect_golden("vertex_strip_repeat", img);
  rt::vertex_delete_buffer(top);
  rt::vertex_delete_buffer(bottom);
}

TEST_F(Primitives, ListsFansAndVertexColours) {
  // The same 16 x 16 square three ways, each in vertex colour, untextured.
  auto square = [](rt::Prim prim, double x0, int colour) {
    int b = rt::vertex_create_buffer();
    rt::vertex_begin(b);
    const double c[4][2] = {{x0, 0}, {x0 + 16, 0}, {x0 + 16, 16}, {x0, 16}};
    auto add = [&](int i) { rt::vertex_add(b, c[i][0], c[i][1], colour, 1, 0, 0); };
    if (prim == rt::Prim::triangle_list) {
      for (int i : {0, 1, 2, 0, 2, 3}) add(i);
    } else if (prim == rt::Prim::triangle_fan) {
      for (int i : {0, 1, 2, 3}) add(i);
    } else {
      for (int i : {0, 1, 3, 2}) add(i);
    }
    rt::vertex_end(b);
    rt::vertex_add(b, 500, 500, colour, 1, 0, 0);  // frozen: ignored
    return b;
  };
  int l = square(rt::Prim::triangle_list, 0, rt::make_colour_rgb(255, 0, 0));
  int f = square(rt::Prim::triangle_fan, 16, rt::make_colour_rgb(0, 255, 0));
  int s = square(rt::Prim::triangle_strip, 32, rt::make_colour_rgb(0, 0, 255));
  Image img = render(48, 16, [&] {
    rt::vertex_submit(l, rt::Prim::triangle_list, rt::noone);
    rt::vertex_submit(f, rt::Prim::triangle_fan, rt::noone);
    rt::vertex_submit(s, rt::Prim::triangle_strip, rt::noone);
  });
  for (int y : {0, 8, 15})
    for (int x : {0, 8, 15}) {
      EXPECT_TRUE(near(img.at(x, y), {255, 0, 0, 255}, 0));
      EXPECT_TRUE(near(img.at(16 + x, y), {0, 255, 0, 255}, 0));
      EXPECT_TRUE(near(img.at(32 + x, y), {0, 0, 255, 255}, 0));
    }
  // Not yet ended: nothing to draw.
  int open = rt::vertex_create_buffer();
  rt::vertex_begin(open);
  rt::vertex_add(open, 0, 0, rt::c_white, 1, 0, 0);
  rt::vertex_add(open, 16, 0, rt::c_white, 1, 0, 0);
  rt::vertex_add(open, 0, 16, rt::c_white, 1, 0, 0);
  Image none = render(16, 16, [&] { rt::vertex_submit(open, rt::Prim::triangle_list, rt::noone); });
  EXPECT_TRUE(near(none.at(2, 2), clear, 0));
}

}  // namespace
}  // namespace gfxtest
