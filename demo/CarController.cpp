/*
 * Runs the car's driving, its hits and the end of the run. OnFixedUpdate checks the hit points,
 * moves the camera rig, then sets the body's velocities, while OnUpdate shows speed and hit points
 * on the gauges. The trigger and collision callbacks change `speed` and `hp`, and the next step or
 * frame picks the new values up. The static `gameOver` flag stops both driving and trigger hits,
 * and CamControl reads it too, so OnStart has to clear it before a new run.
 */
#include "demo/CarController.h"

#include <cmath>
#include <string>

#include "decal/DecalPainter.h"
#include "demo/BrushPaint.h"
#include "demo/Road.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

CarController::State CarController::state;
namespace {
const engine::ClassStateReset kReset{"CarController", CarController::state};
}

void CarController::OnStart() {
    audio = GetComponent<engine::AudioSource>();
    carRB = GetComponent<engine::Rigidbody>();
    const Vector3 carPosition = GetTransform().Position();
    if (cam) startPos = cam->GetTransform().Position() - carPosition;
    if (engine::MeshRenderer* body = renderer.Get()) {
        engine::Material* material = body->GetMaterial();
        if (engine::Texture* painted = BrushPaint::SharedPaintedTexture(material ? material->MainTexture() : nullptr)) {
            painted->SetName("Painted");
            if (material) material->SetMainTexture(painted);
        }
    } else {
        engine::Log::Warning("CarController: the car has no renderer; no blood will show", Owner().Name());
    }
    // These values are static or global and outlive the scene's objects, and ShowGameOver has
    // turned the volume down, so each run resets them.
    gameOver = false;
    engine::AudioListener::SetVolume(1.0f);
    Road::prefCount = 0;
    score = 0;
}

void CarController::OnUpdate() {
    if (speedText) speedText->SetText("Speed: " + std::to_string(Mathf::TruncToInt(speed * 3.0f)));
    const float t = Mathf::Clamp(engine::Time::DeltaTime(), 0.0f, 1.0f);
    if (healthImage) {
        const float fill = healthImage->FillAmount();
        // Moves the fill by a fraction t of the remaining gap: with hp 80, fill 1 and a 0.02 s
        // frame it becomes 1 + (0.8 - 1) * 0.02 = 0.996.
        healthImage->SetFillAmount(fill + (hp / 100.0f - fill) * t);
    }
    if (speedImage) {
        const float fill = speedImage->FillAmount();
        // Speeds 20 to 33 map to an empty to a full gauge, so 25 aims at 5 / 13, about 0.38, and
        // the gauge aims at full at kExplodeSpeed.
        speedImage->SetFillAmount(fill + ((speed - 20.0f) / 13.0f - fill) * t);
    }
}

void CarController::OnFixedUpdate() {
    // Called again on each step while hp is at or below zero; the repeated calls are what make the
    // fade and the falling volume progress.
    if (hp <= 0.0f) ShowGameOver();
    // Comes before the game-over return, so the rig still follows the car after the run has ended.
    if (cam) cam->GetTransform().SetPosition(GetTransform().Position() + startPos);
    if (gameOver) return;
    Drive();
}

void CarController::ShowGameOver() {
    gameOver = true;
    if (GameUI) GameUI->SetActive(false);
    if (GameOverUI) {
        GameOverUI->SetActive(true);
        if (auto* fade = GameOverUI->GetComponentInChildren<engine::Image>()) {
            engine::Color c = fade->GetColor();
            // A fade starting at alpha 0 takes 200 physics steps at this rate; the volume below
            // loses 0.01 a step and gets from 1 to 0 in 100.
            c.a += 0.005f;
            fade->SetColor(c);
        }
    }
    if (renderer)
        if (engine::Material* material = renderer->SharedMaterial()) bloodTexture = material->MainTexture();
    engine::AudioListener::SetVolume(engine::AudioListener::Volume() - 0.01f);
}

void CarController::Drive() {
    if (!carRB) return;
    const float dt = engine::Time::FixedDeltaTime();
    speed += dt * 0.5f;
    const Vector3 right = GetTransform().Right();
    // Only the velocity is capped; `speed` itself keeps growing past 75.
    const float s = Mathf::Clamp(speed, -100.0f, 75.0f);
    // The vertical part is a fixed -5 written afresh each step, so falling speed does not build up
    // from one step to the next.
    Vector3 velocity(right.x * s, -5.0f, right.z * s);
    if (engine::Input::GetKeyDown(engine::KeyCode::G)) velocity = Vector3::Zero;  // a test key: stop dead
    carRB->SetVelocity(velocity);

    smooth = Mathf::Lerp(smooth, engine::Input::GetAxis("Horizontal"), Mathf::Clamp(dt * 15.0f, 0.0f, 1.0f));
    // Turning slows as the car goes faster. A car that does not move along x has no such
    // rate (it would be 0/0 or infinite), and does not turn.
    const float w = velocity.x != 0.0f ? smooth * 7.0f / (velocity.x / 5.0f) : 0.0f;
    // At velocity.x 25 full steering gives 7 / 5 = 1.4, cut to 1 here; at 70 it gives 7 / 14 =
    // 0.5.
    carRB->SetAngularVelocity(Vector3::ClampMagnitude(Vector3(0.0f, w, 0.0f), 1.0f));
}

void CarController::OnTriggerEnter(engine::Collider& other) {
    if (gameOver) return;
    engine::SceneObject& thing = other.Owner();
    // A substring match, so a name with a suffix still counts; the walls in IsWall need the exact
    // name.
    if (engine::text::Contains(thing.Name(), "TedyBear"))
        HitFigure(thing);
    else if (engine::text::Contains(thing.Name(), "obstacle"))
        HitObstacle(thing);
}

void CarController::HitFigure(engine::SceneObject& figure) {
    const Vector3 at = figure.GetTransform().Position();
    if (speed > kExplodeSpeed) {
        if (explosionParticle)
            engine::Instantiate(*explosionParticle, at + Vector3(3.5f, 0.0f, 0.0f),
                                explosionParticle->GetTransform().Rotation());
        PlayOnce(explo);
        score += 1;
        PaintBlood(at, 1.0f, 6.0f, false);
    } else {
        speed -= 0.2f;
        if (ragDollPrefab) engine::Instantiate(*ragDollPrefab, at, ragDollPrefab->GetTransform().Rotation());
        PlayOnce(bum);
        PaintBlood(at, 0.4f, 4.0f, true);
    }
    engine::Destroy(figure);
}

void CarController::HitObstacle(engine::SceneObject& thing) {
    if (obstacleParticle)
        engine::Instantiate(*obstacleParticle, thing.GetTransform().Position() + Vector3(3.5f, 0.0f, 0.0f),
                            obstacleParticle->GetTransform().Rotation());
    engine::Destroy(thing);
    // From 100, five obstacles bring hp to 0, and the next OnFixedUpdate then ends the run.
    hp -= kObstacleDamage;
    PlayOnce(obstacle);
}

void CarController::PaintBlood(Vector3 figurePosition, float alpha, float size, bool randomTurn) {
    if (!renderer) return;
    decal::DecalOptions options;
    // Repeated entries act as weights: the default list holds 0.2 four times and 0.6 three times,
    // so dark blood is a little more likely. The index relies on integer Range leaving out its
    // upper bound.
    const float r =
        red.empty() ? 0.6f : red[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(red.size())))];
    options.color = engine::Color(r, 0.0f, 0.0f, alpha);
    options.size = size;
    if (randomTurn) options.angle = static_cast<float>(engine::Random::Range(0, 360));
    decal::DecalPainter::CreateDecal(renderer->Owner(), figurePosition + Vector3(0.0f, 1.0f, 0.0f),
                                     Quaternion::Euler(30.0f, 270.0f, 0.0f), decal.Get(), options);
}

void CarController::PlayOnce(const engine::Ref<engine::AudioClip>& clip) {
    if (audio && clip) audio->PlayOneShot(*clip);
}

namespace {
bool IsWall(const engine::Collision& c, std::string_view side) {
    const engine::SceneObject* o = c.GetObject();
    return o && o->Name() == side;
}
}  // namespace

void CarController::OnCollisionEnter(const engine::Collision& collision) {
    if (IsWall(collision, "right") || IsWall(collision, "left")) PlayOnce(skrejet);
}

void CarController::OnCollisionStay(const engine::Collision& collision) {
    const bool right = IsWall(collision, "right");
    if (!right && !IsWall(collision, "left")) return;
    // Each call takes 0.5, as much as Drive adds in a whole second. It stops at 20 or just below
    // (20.3 becomes 19.8), so scraping alone does not bring the car to a halt.
    if (speed > 20.0f) speed -= 0.5f;
    if (engine::SceneObject* sparks = (right ? rightSparks : leftSparks).Get()) sparks->SetActive(true);
}

void CarController::OnCollisionExit(const engine::Collision& collision) {
    if (!IsWall(collision, "right") && !IsWall(collision, "left")) return;
    // Leaving either wall turns off the sparks on both sides.
    if (rightSparks) rightSparks->SetActive(false);
    if (leftSparks) leftSparks->SetActive(false);
    // Stop acts on the same source that PlayOnce uses for the hit and explosion clips, not on one
    // kept for the scrape.
    if (audio) audio->Stop();
}
