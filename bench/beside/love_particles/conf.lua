-- The window of the particle comparison: as large as the engine's benchmark draws, nothing else.
function love.conf(t)
    t.identity = 'love_particles'
    t.window.width = 1920
    t.window.height = 1080
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
end
