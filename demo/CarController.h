#pragma once
// The car of the zombie road run. It drives itself along its right (+X) axis, faster every
// physics step, while the player steers with the "Horizontal" axis. Figures named "TedyBear"
// explode and score when hit fast, or fall over as a ragdoll and slow the car when hit slowly;
// both leave blood painted onto the car's texture. Obstacles cost 20 hit points; scraping the
// walls "right" and "left" slows the car and shows sparks. At zero hit points the game-over
// screen fades in and the sound fades out. The camera rig follows the car at the offset it
// had when the scene started.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class CarController : public engine::Component {
public:
    struct State {
        int32_t score = 0;
        bool gameOver = false;
        engine::Ref<engine::Texture> bloodTexture;  ///< the car's texture at game over
    };
    static State state;
    static inline int32_t& score = state.score;
    static inline bool& gameOver = state.gameOver;
    static inline engine::Ref<engine::Texture>& bloodTexture = state.bloodTexture;

    /// Speed above which a figure explodes instead of falling over (a hit at exactly this is slow).
    static constexpr float kExplodeSpeed = 33.0f;
    /// Hit points an obstacle costs.
    static constexpr float kObstacleDamage = 20.0f;

    engine::Ref<engine::Rigidbody> carRB;
    engine::Ref<engine::SceneObject> cam;  ///< the camera rig
    engine::Vector3 startPos;              ///< camera rig offset from the car
    float smooth = 0.0f;                   ///< smoothed steering, -1..1
    engine::Ref<engine::Image> speedImage;
    engine::Ref<engine::Image> healthImage;
    float speed = 25.0f;  ///< m/s
    engine::Ref<engine::Label> speedText;
    engine::Ref<engine::Texture> decal;  ///< the blood splat painted onto the car
    engine::Ref<engine::SceneObject> ragDollPrefab;
    engine::Ref<engine::SceneObject> explosionParticle;
    engine::Ref<engine::SceneObject> obstacleParticle;
    engine::Ref<engine::SceneObject> rightSparks;
    engine::Ref<engine::SceneObject> leftSparks;
    engine::Ref<engine::MeshRenderer> renderer;  ///< the car's body, whose texture takes the blood
    engine::Ref<engine::AudioClip> skrejet;      ///< wall scrape
    engine::Ref<engine::AudioClip> bum;          ///< a figure falling over
    engine::Ref<engine::AudioClip> explo;        ///< a figure exploding
    engine::Ref<engine::AudioClip> obstacle;     ///< an obstacle hit
    engine::Ref<engine::AudioSource> audio;
    float hp = 100.0f;
    engine::Ref<engine::SceneObject> GameUI;
    engine::Ref<engine::SceneObject> GameOverUI;
    std::vector<float> red{0.2f, 0.2f, 0.2f, 0.2f, 0.6f, 0.6f, 0.6f};  ///< red intensities of the blood

    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void HitFigure(engine::SceneObject& figure);
    void HitObstacle(engine::SceneObject& thing);
    void ShowGameOver();
    void Drive();
    /// Blood of a figure hit at `figurePosition`, size in decal decimetres, turned at random or not.
    void PaintBlood(engine::Vector3 figurePosition, float alpha, float size, bool randomTurn);
    void PlayOnce(const engine::Ref<engine::AudioClip>& clip);
};
