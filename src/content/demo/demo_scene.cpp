/*
 * Registers the "Demo" scene and builds it in one go when its builder runs. The world comes first,
 * because the slider's hook needs the sky material that BuildWorld leaves in the render settings.
 * The UI comes last: it attaches the finished hooks and returns the loading bar. A DemoMotion
 * component on the director object is handed the box, the sign material and that bar, and animates
 * them from then on. The minimap camera and the UI meet only through the name of a registered
 * texture.
 */
#include "content/demo/demo_scene.hpp"

#include "content/demo/demo_art.hpp"
#include "content/demo/demo_motion.hpp"
#include "content/demo/demo_ui.hpp"
#include "platform/ui/image.hpp"
#include <cmath>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/color.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_world.hpp"
#include "platform/render/resources.hpp"
#include "platform/render/text_mesh.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshBuilder;
using platform::MeshRenderer;
using platform::Vec3;

// Makes a named object that draws one mesh with one material. The material is set as shared, so
// several objects can be given the same one, as the two headlamps are.
GameObject* Solid(platform::Engine& engine, const char* name, std::shared_ptr<platform::Mesh> mesh,
                  std::shared_ptr<Material> material, const Vec3& position) {
  GameObject* object = engine.CreateGameObject(name);
  object->transform().SetPosition(position);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterial(std::move(material));
  return object;
}

// Sets up the render settings and creates everything in the scene except the UI and the sound. It
// fills in motion.box and motion.sign; motion.loadingBar is left for the scene builder, since the
// bar does not exist yet.
void BuildWorld(platform::Engine& engine, DemoMotion& motion) {
  auto& resources = platform::Resources::Of(engine);
  auto& settings = platform::RenderWorld::Of(engine).settings;

  auto sky = std::make_shared<Material>("DemoSky", std::string(platform::shaders::kSkybox));
  sky->SetColor("_SkyTint", Color(0.22f, 0.45f, 0.86f, 1));
  sky->SetColor("_HorizonColor", Color(0.80f, 0.87f, 0.95f, 1));
  sky->SetColor("_GroundColor", Color(0.40f, 0.42f, 0.40f, 1));
  sky->SetFloat("_Exposure", 1.0f);
  settings.skybox = sky;
  settings.ambientLight = Color(0.42f, 0.46f, 0.55f, 1);
  settings.fog = true;
  settings.fogMode = platform::FogMode::Linear;
  // The same colour as the sky's horizon, so distant ground fades into the sky without a visible
  // edge.
  settings.fogColor = Color(0.80f, 0.87f, 0.95f, 1);
  // With linear fog nothing is veiled up to 40 units, half at 150 and everything from 260 on.
  settings.fogStartDistance = 40.0f;
  settings.fogEndDistance = 260.0f;

  GameObject* sun = engine.CreateGameObject("Sun");
  sun->transform().SetRotation(platform::math::Euler(48.0f, -35.0f, 0.0f));
  auto* light = sun->AddComponent<platform::Light>();
  light->color = Color(1.0f, 0.96f, 0.88f, 1);
  light->intensity = 1.0f;
  settings.sun = light;

  auto ground_texture = MakeGroundTexture();
  resources.RegisterTexture("Demo/Ground", ground_texture);
  auto ground = std::make_shared<Material>("DemoGround");
  ground->SetMainTexture(ground_texture);
  Solid(engine, "Ground", MeshBuilder().AddPlane(Vec3(0), platform::Vec2(400, 400), platform::math::kWhite, 100).Build("Demo/GroundPlane"), ground,
        Vec3(0));

  auto road = std::make_shared<Material>("DemoRoad");
  road->SetColor(Color(0.22f, 0.22f, 0.24f, 1));
  // Raised 0.02 above the ground plane; at equal height the two surfaces would flicker through
  // each other. It covers x from 2.5 to 10.5.
  Solid(engine, "Road", MeshBuilder().AddPlane(Vec3(0), platform::Vec2(8, 400)).Build("Demo/Road"), road, Vec3(6.5f, 0.02f, 0));

  auto crate = std::make_shared<Material>("DemoCrate");
  crate->SetMainTexture(MakeCrateTexture());
  // The mesh is centred at half its height, so the object's origin lies at the base and
  // DemoMotion's turn about y keeps the box standing on the ground.
  GameObject* box = Solid(engine, "Box", MeshBuilder().AddBox(Vec3(0, 0.8f, 0), Vec3(1.6f)).Build("Demo/Box"), crate,
                          Vec3(-3.2f, 0, 1.5f));
  motion.box = box;

  auto bus_paint = std::make_shared<Material>("DemoBus");
  GameObject* bus = Solid(engine, "Bus", MakeBusMesh(), bus_paint, Vec3(3.2f, 0, 3.5f));
  // The bus's front is at +z; a turn of 205 degrees points it towards negative z, where the main
  // camera stands.
  bus->transform().SetRotation(platform::math::Euler(0, 205.0f, 0));
  auto lamp = std::make_shared<Material>("LampuPutih");
  lamp->SetColor(Color(0.2f, 0.2f, 0.2f, 1));
  lamp->SetColor("_EmissionColor", Color(1.0f, 0.97f, 0.8f, 1));
  for (const float x : {0.8f, -0.8f}) {
    GameObject* headlamp = Solid(engine, "Lampu_Depan", MeshBuilder().AddBox(Vec3(0), Vec3(0.45f, 0.25f, 0.08f)).Build("Demo/Lamp"),
                                 lamp, Vec3(0));
    headlamp->transform().SetParent(&bus->transform(), false);
    // Set after parenting, so the position is measured in the bus's own space. The lamp's back
    // face lies at z = 4.01, just clear of the body's front at 4.0.
    headlamp->transform().SetLocalPosition(Vec3(x, 0.95f, 4.05f));
  }

  // An emissive sign whose emission sheet steps through its frames.
  auto sign = std::make_shared<Material>("DemoSign");
  sign->SetColor(Color(0.08f, 0.08f, 0.08f, 1));
  sign->SetTexture("_EmissionMap", MakeStripeSheet());
  sign->SetColor("_EmissionColor", Color(0.1f, 1.0f, 0.35f, 1));
  // Selects a quarter of the sheet's height, starting at 0.75: the same value DemoMotion computes
  // for frame 0, so the first step causes no jump.
  sign->SetVector("_EmissionMapScaleOffset", platform::Vec4(1, 0.25f, 0, 0.75f));
  // The board spans y 1.9 to 2.9 and the post 0 to 1.9, so they meet exactly.
  Solid(engine, "Sign", MeshBuilder().AddBox(Vec3(0, 2.4f, 0), Vec3(2.4f, 1.0f, 0.2f)).AddBox(Vec3(0, 0.95f, 0), Vec3(0.15f, 1.9f, 0.15f), Color(0.5f, 0.5f, 0.5f, 1)).Build("Demo/Sign"),
       sign, Vec3(-1.5f, 0, 7.5f));
  motion.sign = sign;

  // A GPS-like line along the ground, from the box to the bus.
  GameObject* route = engine.CreateGameObject("Route");
  auto* line = route->AddComponent<platform::LineRenderer>();
  // At y = 0.08 the line stays above both the ground and the road, which lies at 0.02.
  line->SetPositions({Vec3(-3.2f, 0.08f, -0.5f), Vec3(-1.5f, 0.08f, -1.5f), Vec3(0.8f, 0.08f, -1.2f), Vec3(2.4f, 0.08f, 0.0f),
                      Vec3(3.0f, 0.08f, -0.6f)});
  line->startWidth = 0.35f;
  line->endWidth = 0.2f;
  line->startColor = Color(0.1f, 0.9f, 1.0f, 1);
  line->endColor = Color(0.2f, 1.0f, 0.3f, 1);

  GameObject* title = engine.CreateGameObject("Title");
  title->transform().SetPosition(Vec3(0.0f, 5.0f, 10.0f));
  auto* text = title->AddComponent<platform::TextMesh>();
  text->text = "Bus Simulator";
  text->characterSize = 1.3f;
  text->color = Color(1.0f, 1.0f, 1.0f, 1);

  auto clouds = std::make_shared<Material>("DemoClouds", std::string(platform::shaders::kClouds));
  clouds->blend = platform::BlendMode::Transparent;
  // The camera looks at this layer from below, so the plane must show its underside too.
  clouds->doubleSided = true;
  clouds->SetFloat("_Density", 1.0f);
  GameObject* cloud = Solid(engine, "Cloud", MeshBuilder().AddPlane(Vec3(0), platform::Vec2(1600, 1600)).Build("Demo/CloudLayer"), clouds,
                            Vec3(0, 90, 0));
  // A layer 1600 units wide would otherwise put the whole scene in shadow.
  cloud->GetComponent<MeshRenderer>()->castShadows = false;

  GameObject* eye = engine.CreateGameObject("Main Camera");
  eye->SetTag("MainCamera");
  eye->transform().SetPosition(Vec3(0.0f, 3.4f, -9.5f));
  eye->transform().LookAt(Vec3(0.0f, 1.6f, 3.0f));
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->fieldOfView = 55.0f;
  // Far enough for the cloud layer, whose farthest corner is about 1141 units away.
  camera->farClipPlane = 1500.0f;

  // The minimap camera draws the scene from above into a texture the UI shows.
  auto minimap = platform::Texture::RenderTarget("Demo/Minimap", 256, 256);
  // BuildDemoUi uses this name as the sprite of its minimap view, so the two strings must stay
  // equal.
  resources.RegisterTexture("Demo/Minimap", minimap);
  GameObject* above = engine.CreateGameObject("CameraMinimap");
  above->transform().SetPosition(Vec3(0.5f, 40.0f, 3.0f));
  above->transform().SetRotation(platform::math::Euler(90.0f, 0.0f, 0.0f));
  auto* map_camera = above->AddComponent<platform::Camera>();
  map_camera->orthographic = true;
  map_camera->orthographicSize = 11.0f;
  map_camera->targetTexture = minimap;
  map_camera->clearFlags = platform::CameraClear::SolidColor;
  map_camera->backgroundColor = Color(0.1f, 0.12f, 0.15f, 1);
}

// A short bright click: a decaying 1.2 kHz tone with a softer octave below.
std::shared_ptr<platform::AudioClip> MakeClickClip() {
  constexpr int kRate = 44100;
  // 3675 samples, about 83 ms. By then the envelope has fallen to about exp(-5), or 0.007, so the
  // cut at the end makes no audible pop.
  std::vector<float> samples(kRate / 12);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float envelope = std::exp(-t * 60.0f);
    // The two amplitudes add up to 0.85 at most, so the sum stays within -1..1.
    samples[i] = envelope * (0.6f * std::sin(2.0f * 3.14159265f * 1200.0f * t) + 0.25f * std::sin(2.0f * 3.14159265f * 600.0f * t));
  }
  return platform::AudioClip::FromFloats("Klik", kRate, 1, samples);
}

}  // namespace

void RegisterDemoScene(platform::Engine& engine) {
  engine.scenes().Register("Demo", platform::BuildAtOnce([](platform::SceneBuild& build) {
    platform::Engine& engine = build.engine();
    // "Good", as the menu sets it: sun shadows and anti-aliasing on.
    engine.SetQualityLevel(3);
    GameObject* director = engine.CreateGameObject("DemoDirector");
    auto* motion = director->AddComponent<DemoMotion>();
    BuildWorld(engine, *motion);
    DemoUiHooks hooks;
    // Must follow BuildWorld, which sets the skybox. The hook keeps its own shared pointer to the
    // material.
    std::shared_ptr<Material> sky = platform::RenderWorld::Of(engine).settings.skybox;
    // A slider value of 0.7, where BuildDemoUi starts it, gives 0.3 + 0.7 = 1.0, the exposure
    // BuildWorld set.
    hooks.onSlider = [sky](float value) { sky->SetFloat("_Exposure", 0.3f + value * 1.0f); };
    auto* speaker = director->AddComponent<platform::AudioSource>();
    std::shared_ptr<platform::AudioClip> click = MakeClickClip();
    platform::Ref<platform::AudioSource> speaker_ref = speaker;
    // The clip is held by shared pointer and so lives as long as the hook; the speaker is held by
    // Ref and tested, because the scene owns it.
    hooks.onClick = [speaker_ref, click] {
      if (speaker_ref) speaker_ref->PlayOneShot(click);
    };
    // The hooks must be filled in before this call, which attaches only those that are set.
    motion->loadingBar = BuildDemoUi(engine, hooks);
  }));
}

}  // namespace content
