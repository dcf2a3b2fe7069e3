-- LÖVE's side of the particle comparison: the engine's spark scene of bench_particles rebuilt with
-- love.graphics.newParticleSystem, measured the same way. A pool of n 16x16 additive sparks spread
-- over 1920x1080, rising in a fan of 60 degrees about up, pulled down, fading and shrinking to 0.4
-- along three colours, turning about half a turn in a life of 0.8 to 1.6 s; each frame advances and
-- draws every particle, refills the pool and waits until the frame is rendered (one pixel read back;
-- the frame is drawn into a canvas of the window's size, as LÖVE 11 reads pixels back from those).
-- The figure is how many fit in 16.7 ms: the same search as the engine's (doubling from 256, then
-- halving the gap), each step the median of five frames, and the median of three searches.
--
--   love <this folder> ATLAS X Y W H [plain]
-- ATLAS X Y W H: the particle atlas and the spark's part of it. The picture is mip-mapped and
-- sampled trilinearly, as the engine draws its particles; "plain" keeps LÖVE's default sampling
-- (bilinear, no mip-maps) instead. Prints "sparks N".
local W, H = 1920, 1080
local FRAME = 1 / 60
local MAX_POOL = 100000

local function sparks(image, quad, n)
    local ps = love.graphics.newParticleSystem(image, n)
    ps:setQuads(quad)
    ps:setOffset(8, 8)
    ps:setPosition(W / 2, H / 2)
    ps:setEmissionArea('uniform', W / 2, H / 2)
    ps:setEmissionRate(0)
    ps:setParticleLifetime(0.8, 1.6)
    -- 0.2 to 1.5 pixels a frame, a pull of 0.2 pixels a frame per frame, at 60 frames a second.
    ps:setDirection(-math.pi / 2)
    ps:setSpread(math.rad(60))
    ps:setSpeed(0.2 * 60, 1.5 * 60)
    ps:setLinearAcceleration(0, 0.2 * 3600, 0, 0.2 * 3600)
    ps:setColors(1, 220 / 255, 150 / 255, 1, 1, 138 / 255, 61 / 255, 0.8, 228 / 255, 87 / 255, 46 / 255, 0)
    ps:setSizes(1, 0.4)
    ps:setSpin(math.pi / 1.2)
    return ps
end

local function refill(ps)
    ps:emit(ps:getBufferSize() - ps:getCount())
end

local function frameMs(image, quad, canvas, n)
    local ps = sparks(image, quad, math.max(n, 1))
    if n > 0 then refill(ps) end
    local function frame()
        love.graphics.setCanvas(canvas)
        love.graphics.clear(27 / 255, 26 / 255, 46 / 255)
        love.graphics.setBlendMode('add')
        if n > 0 then
            ps:update(FRAME)
            love.graphics.draw(ps)
            refill(ps)
        end
        love.graphics.setCanvas()
        canvas:newImageData(1, 1, 0, 0, 1, 1):release()  -- waits until the frame is rendered
        love.graphics.present()
    end
    frame()
    local t = {}
    for i = 1, 5 do
        local t0 = love.timer.getTime()
        frame()
        t[i] = (love.timer.getTime() - t0) * 1000
    end
    ps:release()
    table.sort(t)
    return t[3]
end

local function search(image, quad, canvas, budget)
    local lo, hi = 0, 256
    while hi < MAX_POOL and frameMs(image, quad, canvas, hi) <= budget do
        lo = hi
        hi = hi * 2
    end
    hi = math.min(hi, MAX_POOL)
    for _ = 1, 8 do
        if hi - lo <= math.max(8, math.floor(lo / 100)) then break end
        local mid = math.floor((lo + hi) / 2)
        if frameMs(image, quad, canvas, mid) <= budget then lo = mid else hi = mid end
    end
    return lo
end

function love.run()
    local args = love.arg.parseGameArguments(arg)
    local atlas, x, y, w, h, plain = args[1], tonumber(args[2]), tonumber(args[3]), tonumber(args[4]), tonumber(args[5]), args[6]
    local f = assert(io.open(atlas, 'rb'))
    local data = love.image.newImageData(love.filesystem.newFileData(f:read('*a'), 'atlas.png'))
    f:close()
    local image
    if plain == 'plain' then
        image = love.graphics.newImage(data)
    else
        image = love.graphics.newImage(data, {mipmaps = true})
        image:setFilter('linear', 'linear')
        image:setMipmapFilter('linear')
    end
    local quad = love.graphics.newQuad(x, y, w, h, image:getDimensions())
    local canvas = love.graphics.newCanvas(W, H)
    local found = {}
    for i = 1, 3 do found[i] = search(image, quad, canvas, 1000 / 60) end
    table.sort(found)
    print(string.format('sparks %d', found[2]))
    io.stdout:flush()
    return function() return 0 end
end
