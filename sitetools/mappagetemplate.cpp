#include "sitetools/mappage.h"

namespace Cad::DraftPicture {

// The map page: the map of the installation's map-control adapter with the
// capture frame and centre cross over it, place searches against the
// service's location queries, and the hidden form "f" through which the
// window writes requests and reads answers.
//
// The adapter (ScriptUrl) defines VsmMapAdapter.create(container, options)
// with options {credentials, zoom, center: {latitude, longitude}, imagery:
// "road", culture, showDashboard, showLabels}, returning a map with
// getZoom(), getCenter() -> {latitude, longitude}, setView({center, zoom}),
// getMetersPerPixel(), getImagery() -> "road" | "aerial" | other,
// labelsShown(), setPushpin(latitude, longitude) and on(name, handler) for
// "viewchange" and "maptypechanged".
const char* const kMapPageTemplate = R"PAGE(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
<meta http-equiv="X-UA-Compatible" content="IE=edge" />
<title>map</title>
<style type="text/css">
html, body { width: 100%; height: 100%; margin: 0; padding: 0; overflow: hidden; }
#map { position: absolute; left: 0; top: 0; width: 100%; height: 100%; z-index: 0; }
.sight { position: absolute; z-index: 1; background-color: red; user-select: none;
         -webkit-user-select: none; pointer-events: none; }
#hiddenmap { position: absolute; left: 0; top: 0; width: 640px; height: 640px; visibility: hidden; }
</style>
<script type="text/javascript" src="{{scripturl}}{{market}}"></script>
<script type="text/javascript">
//<![CDATA[
var capturableZoom = parseInt("{{capturablezoom}}", 10);
var displayLabel = "{{displaylabel}}";
var displayLabelTooltip = "{{displaylabeltooltip}}";
var culture = "{{culture}}";
var key = "{{bingmapskey}}";
var startLat = "{{lat}}";
var startLng = "{{lng}}";
var startZoom = {{zoomlevel}};
var clipVisibility = "{{clipvisibility}}";
var endpoint = "{{endpoint}}";
var lastZoom = 5;
var frameSize = 640;
var map = null;
var searchSeq = 0;

function el(id) { return document.getElementById(id); }
function field(name) { return document.forms["f"].elements[name]; }

function init() {
  if (typeof VsmMapAdapter === "undefined") { return; }
  map = VsmMapAdapter.create(el("map"), {
    credentials: key, zoom: startZoom, imagery: "road", culture: culture,
    center: { latitude: parseFloat(startLat), longitude: parseFloat(startLng) },
    showDashboard: true, showLabels: false, enableBirdseye: false,
    enableClickableLogo: false, enableSearchLogo: false });
  map.on("viewchange", function () {
    var zoom = map.getZoom();
    if (zoom != lastZoom) { setSightColor(); lastZoom = zoom; }
    drawMarkers();
  });
  map.on("maptypechanged", function () { setSightColor(); drawMarkers(); });
  setSightColor();
  drawMarkers();
}

function setSightColor() {
  if (!map) { return; }
  var zoom = map.getZoom();
  var imagery = map.getImagery();
  var color;
  if (zoom < capturableZoom) { color = "red"; }
  else if (imagery == "road") { color = "black"; }
  else if (imagery == "aerial") { color = "white"; }
  else { color = zoom >= 17 ? "white" : "black"; }
  var ids = ["clipL", "clipT", "clipR", "clipB", "crossH", "crossV"];
  for (var i = 0; i < ids.length; i++) { el(ids[i]).style.backgroundColor = color; }
}

function place(id, left, top, width, height) {
  var s = el(id).style;
  s.left = left + "px"; s.top = top + "px"; s.width = width + "px"; s.height = height + "px";
}

function drawMarker(left, top, right, bottom) {
  var t = 2, c = 50;
  place("clipL", left, top, t, bottom - top);
  place("clipT", left, top, right - left, t);
  place("clipR", right - t, top, t, bottom - top);
  place("clipB", left, bottom - t, right - left, t);
  var cx = (left + right) / 2, cy = (top + bottom) / 2;
  place("crossH", cx - c / 2, cy - t / 2, c, t);
  place("crossV", cx - t / 2, cy - c / 2, t, c);
}

function drawMarkers() {
  var w = document.documentElement.clientWidth, h = document.documentElement.clientHeight;
  drawMarker((w - frameSize) / 2, (h - frameSize) / 2, (w + frameSize) / 2, (h + frameSize) / 2);
  display_clip(clipVisibility);
}

function display_clip(visibility) {
  el("clip").style.visibility = visibility == "true" ? "visible" : "hidden";
}

function request(url, done) {
  var x = new XMLHttpRequest();
  x.onreadystatechange = function () {
    if (x.readyState != 4) { return; }
    var answer = null;
    if (x.status == 200) { try { answer = JSON.parse(x.responseText); } catch (e) { answer = null; } }
    done(x.status, answer);
  };
  x.open("GET", url, true);
  x.send(null);
}

function firstResource(answer) {
  if (!answer || !answer.resourceSets || !answer.resourceSets.length) { return null; }
  var set = answer.resourceSets[0];
  if (!(set.estimatedTotal > 0) || !set.resources || !set.resources.length) { return null; }
  return set.resources[0];
}

function firstPoint(resource) {
  if (!resource || !resource.geocodePoints || !resource.geocodePoints.length) { return null; }
  var c = resource.geocodePoints[0].coordinates;
  return c && c.length >= 2 ? c : null;
}

function moveTo() {
  var seq = ++searchSeq;
  field("GeocodeResult").value = "-1";
  var address = field("Address").value;
  var zoom = parseInt(field("ZoomLevel").value, 10);
  if (isNaN(zoom)) { zoom = -1; }
  var tail = "&c=" + encodeURIComponent(culture) + "&key=" + encodeURIComponent(key);
  request(endpoint + "/REST/v1/Locations?query=" + address + tail, function (status, answer) {
    if (seq != searchSeq) { return; }
    if (status == 200) {
      var c = firstPoint(firstResource(answer));
      if (!c) { field("GeocodeResult").value = "2"; return; }
      if (map) {
        map.setPushpin(c[0], c[1]);
        var view = { center: { latitude: c[0], longitude: c[1] } };
        if (zoom >= 0) { view.zoom = zoom; }
        map.setView(view);
      }
      request(endpoint + "/REST/v1/Locations/" + c[0] + "," + c[1] + "?" + tail.substring(1),
              function (status2, answer2) {
        if (seq != searchSeq) { return; }
        if (status2 == 200) {
          var r = firstResource(answer2);
          var p = firstPoint(r);
          if (r && p && r.address) {
            field("Address").value = encodeURIComponent(r.address.formattedAddress || "");
            field("centerLat").value = p[0];
            field("centerLng").value = p[1];
            field("GeocodeResult").value = "0";
          } else {
            field("GeocodeResult").value = "3";
          }
        } else if (status2 == 400 || status2 == 500) {
          field("GeocodeResult").value = "3";
        } else {
          field("GeocodeResult").value = "1";
        }
      });
    } else if (status == 400 || status == 500) {
      field("GeocodeResult").value = "2";
    } else {
      field("GeocodeResult").value = "1";
    }
  });
}

function getCenter() {
  if (!map) { return; }
  var c = map.getCenter();
  field("centerLat").value = c.latitude;
  field("centerLng").value = c.longitude;
}

function collectInfo() {
  if (!map) { return; }
  var zoom = map.getZoom();
  field("ZoomLevel").value = zoom;
  var distance = frameSize * map.getMetersPerPixel();
  field("DistanceY").value = distance;
  field("DistanceX").value = distance;
  var imagery = map.getImagery();
  var type;
  if (imagery == "road") { type = "Road"; }
  else if (imagery == "aerial") { type = map.labelsShown() ? "AerialWithLabels" : "Aerial"; }
  else { type = zoom >= 17 ? "AerialWithLabels" : "Road"; }
  field("MapType_").value = type;
}

function showBounds() {
  if (!map) { return; }
  var c = map.getCenter();
  alert(c.latitude + ", " + c.longitude);
}

window.onresize = drawMarkers;
//]]>
</script>
</head>
<body onload="init()">
<div id="map"></div>
<div id="clip">
<div id="clipL" class="sight"></div><div id="clipT" class="sight"></div>
<div id="clipR" class="sight"></div><div id="clipB" class="sight"></div>
</div>
<div id="crossH" class="sight"></div><div id="crossV" class="sight"></div>
<div id="hiddenmap"></div>
<form name="f" id="f" action="#" onsubmit="return false;">
<input type="button" name="ButtonMoveTo" style="display:none" onclick="moveTo()" />
<input type="button" name="ButtonGetCenter" style="display:none" onclick="getCenter()" />
<input type="button" name="ButtonCollectMapInfo" style="display:none" onclick="collectInfo()" />
<input type="hidden" name="centerLat" value="" />
<input type="hidden" name="centerLng" value="" />
<input type="hidden" name="MapWidth" value="" />
<input type="hidden" name="MapHeight" value="" />
<input type="hidden" name="ZoomLevel" value="" />
<input type="hidden" name="DistanceX" value="" />
<input type="hidden" name="DistanceY" value="" />
<input type="hidden" name="MapType_" value="" />
<input type="hidden" name="GeocodeResult" value="" />
<input type="hidden" name="Address" value="" />
<input type="hidden" name="ShowLabel" value="" />
<input type="button" name="bDebug1" style="display:none" onclick="showBounds()" />
<input type="button" name="bDebug2" style="display:none" />
<input type="button" name="bDebug3" style="display:none" onclick="collectInfo()" />
</form>
</body>
</html>)PAGE";

} // namespace Cad::DraftPicture
