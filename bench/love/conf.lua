-- conf.lua: the replay's window, as the game's: 1024 x 576, no vsync, no audio.
function love.conf(t)
  t.identity = "pc_love_replay"
  t.window.title = "frame replay"
  t.window.width = 1024
  t.window.height = 576
  t.window.vsync = 0
  t.window.msaa = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.video = false
end
