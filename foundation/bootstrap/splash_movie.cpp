/*
 * Plays the configured splash video from a start-up hook that runs before the first scene loads.
 */
#include "foundation/bootstrap/splash_movie.h"

#include "foundation/settings/kedo_settings.h"
#include "platform/startup.h"
#include "platform/video.h"

namespace Kedo {

namespace {
NL_RUNTIME_INITIALIZE(engine::StartupPhase::BeforeSceneLoad, SplashMovie::Play);
}  // namespace

// Does not consult the AwakeStatic switch; within this method only an empty path skips the video.
void SplashMovie::Play() {
  const std::string& path = KedoSettings::settings().splash_video_path;
  if (path.empty()) return;
  engine::FullScreenVideo::Play(path, engine::Color::white(), engine::VideoControlMode::Hidden,
                                engine::VideoScalingMode::AspectFill);
}

}  // namespace Kedo
