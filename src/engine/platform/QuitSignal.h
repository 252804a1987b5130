#pragma once

/// Turns SIGTERM and SIGINT into a request that the frame loop can honour, so that the game still saves on its way out.
/// A window reports it as a QuitEvent; a windowless run asks here.
namespace engine::QuitSignal {

/// Also forgets an earlier request. Another signal a second or more later ends the process at once, in case the game
/// hangs.
void Install();
bool IsRaised();

}  // namespace engine::QuitSignal
