-- main.lua: the busy chase's frames, written out by bench/love_frame_dump, drawn by
-- LÖVE 11.4 as a LÖVE developer would draw them (see bench/love_compare.sh).
--
-- Each source image is one love.graphics.newImage, so only what LÖVE's own
-- autobatcher joins shares a draw call. A quad of one image with one colour (a
-- sprite, a glyph) is love.graphics.draw with a Quad (made at load, as a game makes
-- its sprites' quads) and x, y, r, sx, sy, ox, oy (the recorded corners' affine map
-- taken apart at load; a map with a shear is a Transform set each frame with
-- setTransformation); a skeleton (its consecutive quads of one atlas page), a vertex
-- buffer (road strips) and a run of other triangles of one image (a gauge's ring)
-- are a Mesh; a one-coloured quad shape is love.graphics.polygon, other shapes a
-- Mesh without a texture. Every Mesh but a vertex buffer's (frozen in the game too)
-- is a "stream" mesh refilled each frame with setVertices from the record's vertex
-- table, as a game draws skeletons it animates; a vertex buffer's is "static".
-- The vertex tables are made at load: the Lua a skeleton runtime spends on posing the
-- vertices each frame is not counted. Text is its glyphs' quads, one draw each,
-- where love.graphics.print would take one call for a string (one string of 17
-- glyphs a frame here; LÖVE's autobatcher joins them into one draw call either way).
-- With --retained every draw is built once at load instead (a Transform for each
-- quad, every Mesh "static") and a frame only issues the draws.
-- Blend modes and colours are those recorded. Every record draws with LÖVE's default
-- shader (the runtime's mask shader, which cuts a robber at a manhole's rim, is not
-- replayed), and into the window: the race's frame draws nothing into surfaces nor
-- from them.
-- It draws each frame of a group ("start", "late") in turn, every frame finished
-- with glFinish, and after `warm` frames times `frames` frames a group: it prints
-- the average ms a frame and the draw calls (love.graphics.getStats). With a
-- folder it writes each dumped frame as it drew it there as love_<n>.png and ends.
-- Two variants show what the runtime's own choices cost in LÖVE's hands:
--   --pages   the images packed into shared 2048 x 2048 images at load (those that
--             fit; one drawn with repetition stays alone), as the runtime's texture pages
--   --canvas  the frame drawn into a canvas of the window's size, then copied into
--             the window unblended, as the runtime draws the world into its
--             application surface and composites it
-- Usage: love bench/love DUMP_FOLDER [frames [warm [shot folder]]] [--pages] [--canvas]
--        [--retained]
--        (defaults 600 60).
local ffi = require("ffi")
ffi.cdef("void glFinish(void);")
local gl
for _, name in ipairs({"libOpenGL.so.0", "libGL.so.1", "libGLESv2.so.2"}) do
  local ok, lib = pcall(ffi.load, name)
  if ok then gl = lib break end
end

local blend_modes = {
  normal = {"alpha", "alphamultiply"},
  add = {"add", "alphamultiply"},
  subtract = {"subtract", "alphamultiply"},
  max = {"lighten", "premultiplied"},
}

local function read_file(path)
  local f = assert(io.open(path, "rb"))
  local s = f:read("*a")
  f:close()
  return s
end

local use_pages, use_canvas, retained = false, false, false

-- Source images by file name: {img, x, y, w, h, aw, ah}, the image's place (x, y,
-- w, h pixels) in the LÖVE image `img` of aw x ah pixels (a shared page with --pages;
-- `img` is set once every page is full, by finish_images).
local images = {}
local pages, shelf = {}, {x = 0, y = 0, h = 0}
local page_side, gap = 2048, 2
local function image(dir, name, alone)
  if not images[name] then
    local data = love.image.newImageData(love.filesystem.newFileData(read_file(dir .. "/" .. name), name))
    local w, h = data:getDimensions()
    if not use_pages or alone or w + gap > page_side or h + gap > page_side then
      images[name] = {img = love.graphics.newImage(data), x = 0, y = 0, w = w, h = h, aw = w, ah = h}
    else
      -- Shelves left to right, top to bottom; a full page starts the next.
      if shelf.x + w + gap > page_side then shelf.x, shelf.y, shelf.h = 0, shelf.y + shelf.h + gap, 0 end
      if #pages == 0 or shelf.y + h + gap > page_side then
        pages[#pages + 1] = {data = love.image.newImageData(page_side, page_side)}
        shelf.x, shelf.y, shelf.h = 0, 0, 0
      end
      local page = pages[#pages]
      page.data:paste(data, shelf.x, shelf.y, 0, 0, w, h)
      images[name] = {page = page, x = shelf.x, y = shelf.y, w = w, h = h, aw = page_side, ah = page_side}
      shelf.x, shelf.h = shelf.x + w + gap, math.max(shelf.h, h)
    end
  end
  return images[name]
end

local textured = {}  -- meshes and their source images, given their textures by finish_images
local function finish_images()
  for _, page in ipairs(pages) do page.img = love.graphics.newImage(page.data) end
  for _, r in pairs(images) do
    if r.page then r.img = r.page.img end
  end
  for _, m in ipairs(textured) do m[1]:setTexture(m[2].img) end
end

-- Vertex i (1-based) of a record: x, y, u, v, r, g, b, a.
local function vert(v, i)
  local o = (i - 1) * 8
  return v[o + 1], v[o + 2], v[o + 3], v[o + 4], v[o + 5], v[o + 6], v[o + 7], v[o + 8]
end

local function one_colour(v)
  local _, _, _, _, r, g, b, a = vert(v, 1)
  for i = 2, #v / 8 do
    local _, _, _, _, r2, g2, b2, a2 = vert(v, i)
    if r2 ~= r or g2 ~= g or b2 ~= b or a2 ~= a then return nil end
  end
  return {r / 255, g / 255, b / 255, a / 255}
end

-- Two triangles (0, 1, 2), (0, 2, 3) of a quad whose texture coordinates span a
-- rectangle of the image: a Quad of that rectangle and the affine map from its
-- pixels to the corners (x' = ma x + mb y + tx, y' = mc x + md y + ty); nil when the
-- corners are no affine image of it.
local function as_quad(v, img)
  if #v ~= 48 then return nil end
  local x0, y0, u0, v0 = vert(v, 1)
  local x1, y1, u1, v1 = vert(v, 2)
  local x2, y2, u2, v2 = vert(v, 3)
  local x4, y4, u4, v4 = vert(v, 4)
  local x5, y5, u5, v5 = vert(v, 5)
  local x6, y6, u6, v6 = vert(v, 6)
  if x4 ~= x0 or y4 ~= y0 or x5 ~= x2 or y5 ~= y2 then return nil end
  local iw, ih = img.w, img.h
  local umin, umax = math.min(u0, u1, u2, u6), math.max(u0, u1, u2, u6)
  local vmin, vmax = math.min(v0, v1, v2, v6), math.max(v0, v1, v2, v6)
  if umax <= umin or vmax <= vmin then return nil end
  -- The four corners of the rectangle, each once (not a triangle with a corner doubled).
  local seen = {}
  for _, c in ipairs({{u0, v0}, {u1, v1}, {u2, v2}, {u6, v6}}) do
    if (c[1] ~= umin and c[1] ~= umax) or (c[2] ~= vmin and c[2] ~= vmax) then return nil end
    local key = (c[1] == umin and 0 or 1) + (c[2] == vmin and 0 or 2)
    if seen[key] then return nil end
    seen[key] = true
  end
  local qx, qy = umin * iw, vmin * ih
  -- Quad pixels of the three corners, then the affine map from them to the window.
  local function l(u, vv) return u * iw - qx, vv * ih - qy end
  local a1, b1 = l(u0, v0)
  local a2, b2 = l(u1, v1)
  local a3, b3 = l(u2, v2)
  local det = (a2 - a1) * (b3 - b1) - (a3 - a1) * (b2 - b1)
  if math.abs(det) < 1e-9 then return nil end
  local function solve(p1, p2, p3)
    local m = ((p2 - p1) * (b3 - b1) - (p3 - p1) * (b2 - b1)) / det
    local n = ((a2 - a1) * (p3 - p1) - (a3 - a1) * (p2 - p1)) / det
    return m, n, p1 - m * a1 - n * b1
  end
  local ma, mb, tx = solve(x0, x1, x2)
  local mc, md, ty = solve(y0, y1, y2)
  local a4, b4 = l(u6, v6)
  if math.abs(ma * a4 + mb * b4 + tx - x6) > 0.05 or math.abs(mc * a4 + md * b4 + ty - y6) > 0.05 then return nil end
  local qw, qh = (umax - umin) * iw, (vmax - vmin) * ih
  return love.graphics.newQuad(img.x + qx, img.y + qy, qw, qh, img.aw, img.ah), {ma, mb, mc, md, tx, ty, qw, qh}
end

-- The map as love.graphics.draw's x, y, r, sx, sy, ox, oy about the quad's centre,
-- and kx, the shear those cannot give (LÖVE's matrix is T(x, y) R(r) S(sx, sy)
-- K(kx, 0) T(-ox, -oy)).
local function take_apart(m)
  local ma, mb, mc, md, tx, ty = m[1], m[2], m[3], m[4], m[5], m[6]
  local ox, oy = m[7] / 2, m[8] / 2
  local sx = math.sqrt(ma * ma + mc * mc)
  local r = math.atan2(mc, ma)
  local c, s = math.cos(r), math.sin(r)
  return {x = tx + ma * ox + mb * oy, y = ty + mc * ox + md * oy, r = r, sx = sx, sy = c * md - s * mb,
          ox = ox, oy = oy, kx = (c * mb + s * md) / sx}
end

local function mesh(v, img, usage)
  local verts = {}
  for i = 1, #v / 8 do
    local x, y, u, vv, r, g, b, a = vert(v, i)
    if img then u, vv = (img.x + u * img.w) / img.aw, (img.y + vv * img.h) / img.ah end
    verts[i] = {x, y, u, vv, r / 255, g / 255, b / 255, a / 255}
  end
  local m = love.graphics.newMesh(verts, "triangles", usage)
  if img then textured[#textured + 1] = {m, img} end
  return m, verts
end

-- A dumped frame as a list of draws.
local function load_frame(dir, file)
  local f = assert(loadstring(read_file(dir .. "/" .. file)))()
  local ops = {}
  local recs = f.records
  local i = 1
  while i <= #recs do
    local r = recs[i]
    local img = r.img > 0 and image(dir, f.images[r.img], r.rep) or nil
    if img and r.rep then img.img:setWrap("repeat", "repeat") end
    local op = {blend = r.on and blend_modes[r.blend] or {"replace", "premultiplied"}}
    local colour = one_colour(r.v)
    local quad, map
    if r.k ~= "skeleton" and r.k ~= "buffer" and img and colour then quad, map = as_quad(r.v, img) end
    if quad then
      op.image, op.colour, op.quad = img, colour, quad
      local p = take_apart(map)
      if retained then
        op.transform = love.math.newTransform()
        op.transform:setMatrix(map[1], map[2], 0, map[5], map[3], map[4], 0, map[6], 0, 0, 1, 0, 0, 0, 0, 1)
      elseif math.abs(p.kx * p.sx * map[8] / 2) > 0.05 then
        -- A true shear; one that moves no corner by 0.05 pixels (as_quad's tolerance)
        -- comes from the positions' rounding in the dump.
        op.shear, op.transform = p, love.math.newTransform()
      else
        op.at = p
      end
    elseif r.k == "shape" and colour and #r.v == 48 and r.v[25] == r.v[1] and r.v[26] == r.v[2] and
        r.v[33] == r.v[17] and r.v[34] == r.v[18] then
      local v = r.v  -- the corners: vertices 1, 2, 3 and 6 (4 and 5 repeat 1 and 3)
      op.colour = colour
      op.polygon = {v[1], v[2], v[9], v[10], v[17], v[18], v[41], v[42]}
    elseif r.k == "buffer" then
      op.mesh = mesh(r.v, img, "static")
    else
      -- One mesh for the run of triangles of one source and state: a skeleton's quads
      -- of one atlas page, or triangles cut from an image (a gauge's ring).
      local v = {}
      local j = i
      while j <= #recs and recs[j].k == r.k and recs[j].img == r.img and recs[j].blend == r.blend and
          recs[j].on == r.on and recs[j].shader == r.shader and
          (j == i or r.k == "skeleton" or not (img and one_colour(recs[j].v) and as_quad(recs[j].v, img))) do
        for _, x in ipairs(recs[j].v) do v[#v + 1] = x end
        j = j + 1
      end
      if retained then
        op.mesh = mesh(v, img, "static")
      else
        op.mesh, op.verts = mesh(v, img, "stream")
      end
      i = j - 1
    end
    ops[#ops + 1] = op
    i = i + 1
  end
  return {name = file:match("frame_(%d+)"), group = f.group, ops = ops}
end

local canvas
local function draw_frame(fr)
  local g = love.graphics
  if use_canvas then
    canvas = canvas or g.newCanvas(g.getWidth(), g.getHeight())
    g.setCanvas(canvas)
  end
  g.origin()
  g.clear(0, 0, 0, 1)
  local blend
  for _, op in ipairs(fr.ops) do
    if op.blend ~= blend then
      g.setBlendMode(op.blend[1], op.blend[2])
      blend = op.blend
    end
    if op.at then
      local p = op.at
      g.setColor(op.colour)
      g.draw(op.image.img, op.quad, p.x, p.y, p.r, p.sx, p.sy, p.ox, p.oy)
    elseif op.shear then
      local p = op.shear
      op.transform:setTransformation(p.x, p.y, p.r, p.sx, p.sy, p.ox, p.oy, p.kx, 0)
      g.setColor(op.colour)
      g.draw(op.image.img, op.quad, op.transform)
    elseif op.image then
      g.setColor(op.colour)
      g.draw(op.image.img, op.quad, op.transform)
    elseif op.polygon then
      g.setColor(op.colour)
      g.polygon("fill", op.polygon)
    else
      if op.verts then op.mesh:setVertices(op.verts) end
      g.setColor(1, 1, 1, 1)
      g.draw(op.mesh)
    end
  end
  if use_canvas then
    g.setCanvas()
    g.setBlendMode("replace", "premultiplied")
    g.setColor(1, 1, 1, 1)
    g.draw(canvas)
  end
end

function love.run()
  local args = {}
  for _, a in ipairs(love.arg.parseGameArguments(arg)) do
    if a == "--pages" then
      use_pages = true
    elseif a == "--canvas" then
      use_canvas = true
    elseif a == "--retained" then
      retained = true
    else
      args[#args + 1] = a
    end
  end
  local dir = args[1] or "."
  local count = tonumber(args[2] or "600")
  local warm = tonumber(args[3] or "60")
  local shots = args[4]
  local names = {}
  local p = io.popen('ls "' .. dir .. '"')
  for n in p:lines() do
    if n:match("^frame_%d+%.lua$") then names[#names + 1] = n end
  end
  p:close()
  table.sort(names, function(a, b) return tonumber(a:match("%d+")) < tonumber(b:match("%d+")) end)
  local groups, order = {}, {}
  for _, n in ipairs(names) do
    local fr = load_frame(dir, n)
    if not groups[fr.group] then
      groups[fr.group] = {}
      order[#order + 1] = fr.group
    end
    table.insert(groups[fr.group], fr)
  end
  finish_images()
  print(string.format("love: %d frames from %s; %s; glFinish %s; %d shared pages%s; %s", #names, dir,
    select(4, love.graphics.getRendererInfo()), gl and "found" or "missing", #pages, use_canvas and ", through a canvas" or "",
    retained and "retained (built once)" or "built each frame"))
  local count_ops = {}
  for _, g in ipairs(order) do
    local n = {draws = 0, sheared = 0, refilled = 0, vertices = 0, static = 0}
    for _, fr in ipairs(groups[g]) do
      for _, op in ipairs(fr.ops) do
        if op.image then n.draws = n.draws + 1 end
        if op.shear then n.sheared = n.sheared + 1 end
        if op.verts then n.refilled, n.vertices = n.refilled + 1, n.vertices + #op.verts end
        if op.mesh and not op.verts then n.static = n.static + 1 end
      end
    end
    local k = #groups[g]
    print(string.format("love %-6s a frame: %.1f quads drawn (%.1f with a shear), %.1f meshes refilled (%.0f vertices), %.1f static meshes",
      g, n.draws / k, n.sheared / k, n.refilled / k, n.vertices / k, n.static / k))
  end
  local function frame(fr)
    love.event.pump()
    for name in love.event.poll() do
      if name == "quit" then return false end
    end
    draw_frame(fr)
    local calls = love.graphics.getStats().drawcalls
    love.graphics.present()
    if gl then gl.glFinish() end
    return calls
  end
  return function()
    if shots then
      for _, g in ipairs(order) do
        for _, fr in ipairs(groups[g]) do
          love.graphics.captureScreenshot(function(data)
            local f = assert(io.open(shots .. "/love_" .. fr.name .. ".png", "wb"))
            f:write(data:encode("png"):getString())
            f:close()
          end)
          frame(fr)
        end
      end
      return 0
    end
    for _, g in ipairs(order) do
      local list = groups[g]
      for k = 1, warm do frame(list[(k - 1) % #list + 1]) end
      local calls, most = 0, 0
      local t0 = love.timer.getTime()
      for k = 1, count do
        local c = frame(list[(k - 1) % #list + 1])
        calls = calls + c
        most = math.max(most, c)
      end
      local ms = (love.timer.getTime() - t0) * 1000 / count
      print(string.format("love %-6s %d frames: %.3f ms a frame with glFinish, draw calls %.1f (max %d)", g, count, ms,
        calls / count, most))
    end
    return 0
  end
end
