-- A plant's working day as wrk load: in every 100 requests, 37 list reads,
-- 15 launches, 10 sends to the print plan (of orders this thread launched),
-- 20 stock bookings, 4 shortage analyses, 4 covers from stock, 3 roll batches
-- of three rolls and 7 rack reads, interleaved. Each thread notes every write the back-end
-- acknowledged, so the run can check afterwards that each is in the books.
--
-- Environment: MIX_MATERIALS (material ids, comma-separated), MIX_WMS_CODE,
-- MIX_ACKNOWLEDGED (file for the acknowledged writes, one "kind id" a line).

local threads = {}

function setup(thread)
  table.insert(threads, thread)
end

local lists = {
  "/api/Materials", "/api/CalculatedOrders", "/api/Procurement", "/api/Stock/history",
  "/api/Clients", "/api/RepeatOrders", "/api/Wms/rolls", "/api/ColdCalculations",
}

-- The order of the 20 kinds in one turn: each kind is 5 % of the requests.
local turn = {
  "list", "launch", "stock", "list", "send", "list", "stock", "launch", "scan", "list",
  "stock", "list", "launch", "send", "list", "stock", "cover", "list", "rolls", "racks",
}
-- The scan and cover slots give one turn in five to a list read, and the
-- rolls slot two in five to a rack read (by the request's number in 100).

function init(args)
  headers = { ["Content-Type"] = "application/json", ["Accept-Encoding"] = "gzip" }
  for name, value in pairs(wrk.headers) do headers[name] = value end
  wmsHeaders = {}
  for name, value in pairs(headers) do wmsHeaders[name] = value end
  wmsHeaders["X-WMS-Auth"] = os.getenv("MIX_WMS_CODE") or ""
  materials = {}
  for id in string.gmatch(os.getenv("MIX_MATERIALS") or "1", "%d+") do table.insert(materials, id) end
  n = 0
  listTurn = 0
  launched, first, last = {}, 1, 0
  acknowledged = {}
  serverErrors = 0
  refusals = 0
  math.randomseed(os.time() + #threads)
end

local function material()
  return materials[math.random(#materials)]
end

local function list()
  listTurn = listTurn + 1
  local path = lists[(listTurn - 1) % #lists + 1]
  return wrk.format("GET", path, path:find("/api/Wms/") and wmsHeaders or headers)
end

local builders = {
  list = list,
  launch = function()
    local body = '{"clientName":"ТОВ «Навантаження»","orderName":"Етикетка ' .. n ..
      '","quantity":1000,"finalPrice":500,"materialRequirements":[{"materialId":' .. material() ..
      ',"materialName":"М","calculatedQuantity":' .. math.random(1, 40) .. '}]}'
    return wrk.format("POST", "/api/CalculatedOrders", headers, body)
  end,
  send = function()
    if first > last then return list() end
    local id = launched[first]
    launched[first] = nil
    first = first + 1
    return wrk.format("PUT", "/api/CalculatedOrders/" .. id .. "/send-to-production", headers)
  end,
  stock = function()
    -- Receipts outweigh write-offs, so most write-offs find stock.
    local kind = (n % 3 == 0) and '"OUT","Quantity":1,"Price":0' or '"IN","Quantity":2,"Price":14.8'
    return wrk.format("POST", "/api/Stock/operation", headers,
      '{"MaterialId":' .. material() .. ',"SupplierId":null,"OperationType":' .. kind ..
      ',"Width":0,"Comment":"навантаження","Manager":"bench","InvoiceNumber":null,"InvoiceDate":null}')
  end,
  scan = function()
    if n % 100 >= 80 then return list() end
    return wrk.format("POST", "/api/Procurement/predictive-scan", headers)
  end,
  cover = function()
    if n % 100 >= 80 then return list() end
    return wrk.format("POST", "/api/Procurement/auto-resolve", headers)
  end,
  rolls = function()
    if n % 100 >= 60 then return wrk.format("GET", "/api/Wms/racks", wmsHeaders) end
    local roll = '{"MaterialId":' .. material() ..
      ',"InitialQuantity":1,"CurrentQuantity":1,"Status":"На складі","RackId":null,"InvoiceId":null}'
    return wrk.format("POST", "/api/Wms/rolls/bulk", wmsHeaders, "[" .. roll .. "," .. roll .. "," .. roll .. "]")
  end,
  racks = function()
    return wrk.format("GET", "/api/Wms/racks", wmsHeaders)
  end,
}

function request()
  n = n + 1
  return builders[turn[(n - 1) % #turn + 1]]()
end

local function note(kind, id)
  acknowledged[#acknowledged + 1] = kind .. " " .. id
end

-- Responses come back in any order across a thread's connections, so each is
-- told by its body: a launch answers the new order ("Новий"), a send the
-- order with its new status, a booking its history id, a batch its rolls.
-- Lists come gzipped and match none of these.
function response(status, headers, body)
  if status >= 500 then
    serverErrors = serverErrors + 1
    return
  end
  if status == 409 then refusals = refusals + 1 end
  if status ~= 200 and status ~= 201 then return end
  local history = body:match('^{"HistoryId":(%d+)')
  if history then return note("history", history) end
  if body:sub(1, 1) == "[" then
    -- Lists answer 200; only a batch of rolls answers 201 with an array.
    if status == 201 then
      for barcode in body:gmatch('"Barcode":"([^"]+)"') do note("roll", barcode) end
    end
    return
  end
  local id = body:match('^{"id":(%d+),"orderNumber"')
  if not id then return end
  if body:find('"orderStatus":"Новий"', 1, true) then
    last = last + 1
    launched[last] = id
    note("order", id)
  else
    note("sent", id)
  end
end

function done(summary, latency, requests)
  local file = io.open(os.getenv("MIX_ACKNOWLEDGED") or "/dev/null", "w")
  local errors, refused = 0, 0
  for _, thread in ipairs(threads) do
    errors = errors + thread:get("serverErrors")
    refused = refused + thread:get("refusals")
    for _, line in ipairs(thread:get("acknowledged")) do file:write(line, "\n") end
  end
  file:close()
  io.write(string.format("5xx: %d\nrefused (409): %d\n", errors, refused))
end
