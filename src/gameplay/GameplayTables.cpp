/*
 * Holds the tuning values and enemy bookkeeping shared by all game objects, and restores their
 * starting state.
 */
#include "gameplay/GameplayTables.h"

#include "world/Random.h"

float StunTime = 5.0f;
float ShotLife = 0.6f;
float ShotCooldown = 0.3f;
int32_t BirdDelayRange = 15;
int32_t MaxActiveEnemies = 100;
int32_t ActiveEnemies = 0;
std::vector<TEnemy*> ReserveEnemies;
float EnemySpeedFactor = 1.0f;
float ActorSpeedFactor = 1.0f;

// The numbers repeat the initialisers above, so change both together; clearing the list drops
// pointers and frees no enemy.
void ResetGameplayTables() {
  StunTime = 5.0f;
  ShotLife = 0.6f;
  ShotCooldown = 0.3f;
  BirdDelayRange = 15;
  MaxActiveEnemies = 100;
  ActiveEnemies = 0;
  ReserveEnemies.clear();
  EnemySpeedFactor = 1.0f;
  ActorSpeedFactor = 1.0f;
}

int32_t NextBirdDelay(IRandom& Random) { return 15 + Random.Int(BirdDelayRange); }

// gsPlaying and gsLevelStart.
bool InPlay(uint8_t GameState) { return GameState == 11 || GameState == 27; }
